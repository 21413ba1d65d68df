#pragma once
// The check that a downloaded installer is a release the maker signed, before it runs.
//
// Beside each installer the update server publishes "<installer name>.sig": a short manifest in
// clear followed by the ECDSA P-256 signature (DER) of the manifest's bytes, made with the
// maker's private key. The manifest binds the version to the installer's bytes:
//
//   GamingMouse release signature 1\n
//   version=2.1.7\n
//   sha256=<the installer's SHA-256, 64 lower-case hex digits>\n
//
// (tools/sign-release writes it; docs/releases.md tells how to check one by hand). The installer
// may run only when the signature verifies with the public key built into the program, the signed
// version is the one the server's version file announced and later than the program's own, and
// the downloaded file's SHA-256 is the signed one. Anything else deletes the download.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "update/crypto_provider.h"
#include "update/http_source.h"
#include "update/version_info.h"

namespace gm {

// The manifest's first line: what the signature is for, so no signature made for something else
// with the same key can pass for a release.
inline constexpr std::string_view kReleaseSignatureContext = "GamingMouse release signature 1";

// A signature file is a few lines and at most 72 bytes of signature; anything longer is refused
// unread.
inline constexpr std::size_t kSignatureFileMaxBytes = 512;

// The manifest for `version` (a clean version text) and the installer's digest, byte for byte.
std::string ReleaseManifest(std::string_view version, const Sha256Digest& installerDigest);

// What a signature file says, once its form is checked (not yet its signature).
struct SignedRelease {
  std::string manifest;  // the bytes the signature covers
  std::string version;   // the signed version text
  Sha256Digest installerDigest{};
  P256Signature signature{};  // r || s
};

// Reads a signature file: the three manifest lines exactly as above (a clean version text), then
// one strictly DER-encoded signature and nothing after it. No value for anything else.
std::optional<SignedRelease> ParseSignatureFile(std::string_view bytes);

// The address of the signature published beside `installerUrl`.
std::wstring SignatureUrl(std::wstring_view installerUrl);

enum class ReleaseCheck {
  kVerified,          // signed by the maker for this version and these bytes: the installer may run
  kSignatureMissing,  // the server has no signature for it (or could not be reached)
  kSignatureInvalid,  // what the server has there is no signature file (empty, too long, malformed)
  kBadSignature,      // the signature is not the maker's over this manifest
  kVersionMismatch,   // signed for another version than announced, or not later than the program
  kInstallerAltered,  // the downloaded bytes are not the signed ones
  kUnreadable,        // the downloaded file could not be read (or hashed)
};

// What the signature file `signatureFile` (its bytes) says about the downloaded installer at
// `installerPath` (a program path), checked with `key`. `announcedVersion` is the version text
// the server's version file named; `programVersion` carries its leading colon (kProgramVersion).
// Deletes nothing.
ReleaseCheck CheckRelease(CryptoProvider& crypto, const P256PublicKey& key, std::string_view signatureFile,
                          std::wstring_view installerPath, std::wstring_view announcedVersion,
                          std::wstring_view programVersion = kProgramVersion);

// Fetches the signature published for the installer at `installerUrl` and checks the downloaded
// file at `installerPath` against it. Every result but kVerified deletes that file, so nothing
// unverified is left to be started.
ReleaseCheck VerifyDownloadedRelease(HttpSource& source, CryptoProvider& crypto, const P256PublicKey& key,
                                     std::wstring_view installerPath, std::wstring_view installerUrl,
                                     std::wstring_view announcedVersion,
                                     std::wstring_view programVersion = kProgramVersion);

// The language text index of the notice for a refused installer; 0 for kVerified.
int ReleaseCheckNoticeText(ReleaseCheck check);

}  // namespace gm
