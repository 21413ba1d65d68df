#pragma once
// Where updates come from and where they are kept: the server's addresses in one table and the
// local files below the data folder + "update\".
#include <string>
#include <string_view>

#include "update/crypto_provider.h"

namespace gm {

// The addresses of the update server and the key its releases are signed with. `baseUrl` is the
// update folder and ends with "/"; the version file, the installers and their signatures lie in
// it. Tests point it at a server of their own and sign with a test key.
struct UpdateServer {
  std::wstring baseUrl;
  P256PublicKey signingKey{};
};

// The maker's update folder. It is reached over HTTPS: a plain-HTTP address is refused when the
// program is built (update_server.cpp), unless the build says GM_ALLOW_PLAIN_HTTP_UPDATE_URL.
inline constexpr std::wstring_view kUpdateBaseUrl = L"https://update.example.com/gamingmouse/";

// Whether `url` is an https:// address (the scheme in any case).
constexpr bool IsHttpsUrl(std::wstring_view url) {
  constexpr std::wstring_view kScheme = L"https://";
  if (url.size() < kScheme.size()) return false;
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    wchar_t c = url[i];
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    if (c != kScheme[i]) return false;
  }
  return true;
}

// The maker's update folder with the release key built into the program
// (update/release_public_key.cpp).
UpdateServer DefaultUpdateServer();

inline constexpr std::wstring_view kVersionFileName = L"VersionInfo.txt";

// baseUrl + "VersionInfo.txt".
std::wstring VersionFileUrl(const UpdateServer& server);

// baseUrl + "installer_V" + version + ".exe".
std::wstring InstallerUrl(const UpdateServer& server, std::wstring_view version);

// dataFolder + "update\" and the two files kept there.
std::wstring UpdateFolder(std::wstring_view dataFolder);
std::wstring LocalVersionFilePath(std::wstring_view dataFolder);  // ...\update\VersionInfo.ini
std::wstring LocalInstallerPath(std::wstring_view dataFolder);    // ...\update\update.exe

// Creates the update folder of `dataFolder` when it is missing; returns whether it exists.
bool EnsureUpdateFolder(std::wstring_view dataFolder);

}  // namespace gm
