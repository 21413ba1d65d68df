#include "update/update_server.h"

#include "settings/paths.h"
#include "update/release_public_key.h"

namespace gm {

// Whoever answers for the server on the way (a hostile network) could otherwise see and change
// every exchange; the signature keeps a changed installer from running, HTTPS keeps the rest
// private and whole. A build that must use plain HTTP says so explicitly.
#ifndef GM_ALLOW_PLAIN_HTTP_UPDATE_URL
static_assert(IsHttpsUrl(kUpdateBaseUrl), "the update server address must be https://");
#endif

UpdateServer DefaultUpdateServer() { return UpdateServer{std::wstring(kUpdateBaseUrl), ReleasePublicKey()}; }

std::wstring VersionFileUrl(const UpdateServer& server) {
  return server.baseUrl + std::wstring(kVersionFileName);
}

std::wstring InstallerUrl(const UpdateServer& server, std::wstring_view version) {
  return server.baseUrl + L"installer_V" + std::wstring(version) + L".exe";
}

std::wstring UpdateFolder(std::wstring_view dataFolder) { return std::wstring(dataFolder) + L"update\\"; }
std::wstring LocalVersionFilePath(std::wstring_view dataFolder) { return UpdateFolder(dataFolder) + L"VersionInfo.ini"; }
std::wstring LocalInstallerPath(std::wstring_view dataFolder) { return UpdateFolder(dataFolder) + L"update.exe"; }

bool EnsureUpdateFolder(std::wstring_view dataFolder) { return EnsureDirectory(UpdateFolder(dataFolder)); }

}  // namespace gm
