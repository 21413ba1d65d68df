#include "update/release_signature.h"

#include <array>
#include <filesystem>
#include <span>
#include <system_error>

#include "settings/language_indexes.h"
#include "settings/paths.h"
#include "update/der_signature.h"
#include "update/download.h"

namespace gm {
namespace {

constexpr std::string_view kVersionKey = "version=";
constexpr std::string_view kDigestKey = "sha256=";

int LowerHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Takes "<key><value>\n" from the front of `rest`; no value when `rest` does not start so.
std::optional<std::string_view> TakeLine(std::string_view& rest, std::string_view key) {
  if (rest.substr(0, key.size()) != key) return std::nullopt;
  const std::size_t end = rest.find('\n', key.size());
  if (end == std::string_view::npos) return std::nullopt;
  const std::string_view value = rest.substr(key.size(), end - key.size());
  rest.remove_prefix(end + 1);
  return value;
}

std::wstring Widen(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

enum class Fetch { kBody, kMissing, kTooLong };

// The whole body of a small file, at most `maxBytes`, in memory.
Fetch FetchSmallBody(HttpSource& source, std::wstring_view url, std::size_t maxBytes, std::string& body) {
  HttpOpenResult opened = source.Open(url);
  if (!opened.stream || !IsSuccessStatus(opened.status)) return Fetch::kMissing;
  if (opened.contentLength && *opened.contentLength > maxBytes) return Fetch::kTooLong;
  std::array<std::uint8_t, 512> chunk;
  for (;;) {
    const HttpReadResult read = opened.stream->Read(chunk.data(), chunk.size());
    if (!read.ok) return Fetch::kMissing;
    if (read.bytes == 0) break;
    if (read.bytes > chunk.size() || body.size() + read.bytes > maxBytes) return Fetch::kTooLong;
    body.append(reinterpret_cast<const char*>(chunk.data()), read.bytes);
  }
  return Fetch::kBody;
}

}  // namespace

std::string ReleaseManifest(std::string_view version, const Sha256Digest& installerDigest) {
  std::string manifest(kReleaseSignatureContext);
  manifest += '\n';
  manifest += kVersionKey;
  manifest += version;
  manifest += '\n';
  manifest += kDigestKey;
  manifest += DigestHex(installerDigest);
  manifest += '\n';
  return manifest;
}

std::optional<SignedRelease> ParseSignatureFile(std::string_view bytes) {
  if (bytes.size() > kSignatureFileMaxBytes) return std::nullopt;
  std::string_view rest = bytes;
  SignedRelease release;
  const auto context = TakeLine(rest, kReleaseSignatureContext);
  if (!context || !context->empty()) return std::nullopt;
  const auto version = TakeLine(rest, kVersionKey);
  if (!version || !IsCleanVersionText(Widen(*version))) return std::nullopt;
  release.version = std::string(*version);
  const auto digest = TakeLine(rest, kDigestKey);
  if (!digest || digest->size() != 2 * release.installerDigest.size()) return std::nullopt;
  for (std::size_t i = 0; i < release.installerDigest.size(); ++i) {
    const int high = LowerHexValue((*digest)[2 * i]);
    const int low = LowerHexValue((*digest)[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    release.installerDigest[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  release.manifest = std::string(bytes.substr(0, bytes.size() - rest.size()));
  const auto signature =
      P256SignatureFromDer(std::span(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()));
  if (!signature) return std::nullopt;
  release.signature = *signature;
  return release;
}

std::wstring SignatureUrl(std::wstring_view installerUrl) { return std::wstring(installerUrl) + L".sig"; }

ReleaseCheck CheckRelease(CryptoProvider& crypto, const P256PublicKey& key, std::string_view signatureFile,
                          std::wstring_view installerPath, std::wstring_view announcedVersion,
                          std::wstring_view programVersion) {
  const std::optional<SignedRelease> release = ParseSignatureFile(signatureFile);
  if (!release) return ReleaseCheck::kSignatureInvalid;
  const std::optional<Sha256Digest> manifestDigest = Sha256Of(crypto, release->manifest);
  if (!manifestDigest || !crypto.VerifyP256(key, *manifestDigest, release->signature)) {
    return ReleaseCheck::kBadSignature;
  }
  // The signed statement is the maker's; now it must be about this update.
  const std::wstring signedVersion = Widen(release->version);
  if (signedVersion != announcedVersion ||
      DecideUpdate(programVersion, signedVersion).decision != UpdateDecision::Newer) {
    return ReleaseCheck::kVersionMismatch;
  }
  const std::optional<Sha256Digest> actual = Sha256OfFile(crypto, installerPath);
  if (!actual) return ReleaseCheck::kUnreadable;
  return *actual == release->installerDigest ? ReleaseCheck::kVerified : ReleaseCheck::kInstallerAltered;
}

ReleaseCheck VerifyDownloadedRelease(HttpSource& source, CryptoProvider& crypto, const P256PublicKey& key,
                                     std::wstring_view installerPath, std::wstring_view installerUrl,
                                     std::wstring_view announcedVersion, std::wstring_view programVersion) {
  std::string body;
  ReleaseCheck check = ReleaseCheck::kSignatureMissing;
  switch (FetchSmallBody(source, SignatureUrl(installerUrl), kSignatureFileMaxBytes, body)) {
    case Fetch::kMissing: check = ReleaseCheck::kSignatureMissing; break;
    case Fetch::kTooLong: check = ReleaseCheck::kSignatureInvalid; break;
    case Fetch::kBody:
      check = CheckRelease(crypto, key, body, installerPath, announcedVersion, programVersion);
      break;
  }
  if (check != ReleaseCheck::kVerified) {
    std::error_code ec;
    std::filesystem::remove(NativePath(installerPath), ec);
  }
  return check;
}

int ReleaseCheckNoticeText(ReleaseCheck check) {
  switch (check) {
    case ReleaseCheck::kVerified: return 0;
    case ReleaseCheck::kSignatureMissing: return kTextReleaseSignatureMissing;
    case ReleaseCheck::kSignatureInvalid:
    case ReleaseCheck::kBadSignature: return kTextReleaseBadSignature;
    case ReleaseCheck::kVersionMismatch: return kTextReleaseVersionMismatch;
    case ReleaseCheck::kInstallerAltered: return kTextReleaseInstallerAltered;
    case ReleaseCheck::kUnreadable: return kTextInstallerUnreadable;
  }
  return kTextReleaseBadSignature;
}

}  // namespace gm
