// The check of a downloaded installer against the signature published beside it, with real keys
// and signatures: OpenSSL verifies, the signatures are made by the test keys under tests/keys/.
#include "update/release_signature.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/language_indexes.h"
#include "settings/temp_folder.h"
#include "tests/keys/test_public_key.h"
#include "update/fake_http_source.h"
#include "update/openssl/openssl_crypto.h"
#include "update/release_public_key.h"
#include "update/test_signer.h"
#include "update/update_server.h"

namespace gm {
namespace {

using gmtest::FakeHttpSource;
using gmtest::FakeResponse;
using gmtest::KeyPath;

constexpr const wchar_t* kInstallerUrl = L"https://127.0.0.1/u/installer_V2.1.7.exe";
constexpr const wchar_t* kSignatureUrl = L"https://127.0.0.1/u/installer_V2.1.7.exe.sig";
const std::string kInstaller = "MZ stand-in installer bytes\x00\x01\x02\xFF";

TEST(ReleaseSignature, ManifestBindsContextVersionAndDigest) {
  OpenSslCrypto crypto;
  // SHA-256 of "abc", worked out independently (FIPS 180-2, appendix B.1).
  EXPECT_EQ(ReleaseManifest("2.1.7", *Sha256Of(crypto, "abc")),
            "GamingMouse release signature 1\n"
            "version=2.1.7\n"
            "sha256=ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
  EXPECT_EQ(SignatureUrl(kInstallerUrl), kSignatureUrl);
}

TEST(ReleaseSignature, SignatureFileForm) {
  OpenSslCrypto crypto;
  const Sha256Digest digest = *Sha256Of(crypto, kInstaller);
  const std::string manifest = ReleaseManifest("2.1.7", digest);
  const std::string der = gmtest::SignDer(KeyPath("test-signing-key.pem"), manifest);
  ASSERT_FALSE(der.empty());
  const std::string hex = DigestHex(digest);
  std::string upper = hex;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
  } cases[] = {
      {"manifest and signature", manifest + der, true},
      {"no signature", manifest, false},
      {"byte after the signature", manifest + der + '\n', false},
      {"other context", "GamingMouse release signature 2\n" + manifest.substr(manifest.find('\n') + 1) + der, false},
      {"no context line", manifest.substr(manifest.find('\n') + 1) + der, false},
      {"CR LF lines", "GamingMouse release signature 1\r\nversion=2.1.7\r\nsha256=" + hex + "\r\n" + der, false},
      {"upper-case digest", "GamingMouse release signature 1\nversion=2.1.7\nsha256=" + upper + "\n" + der, false},
      {"short digest", "GamingMouse release signature 1\nversion=2.1.7\nsha256=" + hex.substr(2) + "\n" + der, false},
      {"two-part version", "GamingMouse release signature 1\nversion=2.1\nsha256=" + hex + "\n" + der, false},
      {"version with a letter", "GamingMouse release signature 1\nversion=2.1.7a\nsha256=" + hex + "\n" + der, false},
      {"lines swapped", "GamingMouse release signature 1\nsha256=" + hex + "\nversion=2.1.7\n" + der, false},
      {"too long", manifest + der + std::string(kSignatureFileMaxBytes, ' '), false},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseSignatureFile(c.bytes);
    EXPECT_EQ(parsed.has_value(), c.valid) << c.name;
    if (parsed) {
      EXPECT_EQ(parsed->manifest, manifest);
      EXPECT_EQ(parsed->version, "2.1.7");
      EXPECT_EQ(parsed->installerDigest, digest);
    }
  }
}

std::string FlipBit(std::string bytes, std::size_t at, int bit = 0) {
  bytes.at(at) = static_cast<char>(bytes[at] ^ (1 << bit));
  return bytes;
}

// Only the maker's signature over the announced, later version and the downloaded bytes lets the
// installer run; every other case deletes the download and names its reason.
TEST(ReleaseSignature, OnlyASignedReleaseOfTheAnnouncedVersionIsKept) {
  OpenSslCrypto crypto;
  const std::string key = KeyPath("test-signing-key.pem");
  const Sha256Digest digest = *Sha256Of(crypto, kInstaller);
  const std::string good = gmtest::SignatureFile(key, "2.1.7", digest);
  ASSERT_GT(good.size(), ReleaseManifest("2.1.7", digest).size());
  const std::size_t manifestSize = ReleaseManifest("2.1.7", digest).size();
  // The signature's last byte is the last byte of s: flipping it keeps the DER form.
  const std::string flippedSignature = FlipBit(good, good.size() - 1);
  // "version=2.1.7": its "7" becomes "6", still a clean version text.
  const std::string flippedVersion = FlipBit(good, good.find("2.1.7") + 4);
  std::string nonDer = good;
  nonDer[manifestSize + 1] = static_cast<char>(nonDer[manifestSize + 1] + 1);  // sequence length off by one

  using R = ReleaseCheck;
  const struct {
    const char* name;
    bool served = true;
    FakeResponse signature;
    std::string installer = kInstaller;  // on disk; empty: no file
    const wchar_t* announced = L"2.1.7";
    const wchar_t* program = L":2.1.6";
    R result;
    int notice;
  } cases[] = {
      {.name = "signed release", .signature = {.body = good}, .result = R::kVerified, .notice = 0},
      {.name = "one bit of the installer flipped", .signature = {.body = good},
       .installer = FlipBit(kInstaller, 5, 3), .result = R::kInstallerAltered,
       .notice = kTextReleaseInstallerAltered},
      {.name = "one bit of the signature flipped", .signature = {.body = flippedSignature},
       .result = R::kBadSignature, .notice = kTextReleaseBadSignature},
      {.name = "one bit of the signed version flipped", .signature = {.body = flippedVersion},
       .result = R::kBadSignature, .notice = kTextReleaseBadSignature},
      {.name = "signed with another key",
       .signature = {.body = gmtest::SignatureFile(KeyPath("other-test-signing-key.pem"), "2.1.7", digest)},
       .result = R::kBadSignature, .notice = kTextReleaseBadSignature},
      {.name = "signed older release offered as newer",
       .signature = {.body = gmtest::SignatureFile(key, "2.1.5", digest)},
       .result = R::kVersionMismatch, .notice = kTextReleaseVersionMismatch},
      {.name = "signed for a later version than announced",
       .signature = {.body = gmtest::SignatureFile(key, "2.1.8", digest)},
       .result = R::kVersionMismatch, .notice = kTextReleaseVersionMismatch},
      {.name = "announced and signed, but not later than the program",
       .signature = {.body = gmtest::SignatureFile(key, "2.1.6", digest)}, .announced = L"2.1.6",
       .result = R::kVersionMismatch, .notice = kTextReleaseVersionMismatch},
      {.name = "announced and signed, but older than the program",
       .signature = {.body = gmtest::SignatureFile(key, "2.1.5", digest)}, .announced = L"2.1.5",
       .result = R::kVersionMismatch, .notice = kTextReleaseVersionMismatch},
      {.name = "no signature on the server", .signature = {.status = 404, .body = "not found"},
       .result = R::kSignatureMissing, .notice = kTextReleaseSignatureMissing},
      {.name = "server unreachable", .served = false, .result = R::kSignatureMissing,
       .notice = kTextReleaseSignatureMissing},
      {.name = "transfer broken off", .signature = {.body = good, .failAfter = 40},
       .result = R::kSignatureMissing, .notice = kTextReleaseSignatureMissing},
      {.name = "empty signature file", .signature = {.body = ""}, .result = R::kSignatureInvalid,
       .notice = kTextReleaseBadSignature},
      {.name = "oversized signature file", .signature = {.body = good + std::string(600, '\0')},
       .result = R::kSignatureInvalid, .notice = kTextReleaseBadSignature},
      {.name = "oversized length announced", .signature = {.body = good, .contentLength = 100000},
       .result = R::kSignatureInvalid, .notice = kTextReleaseBadSignature},
      {.name = "signature not DER", .signature = {.body = nonDer}, .result = R::kSignatureInvalid,
       .notice = kTextReleaseBadSignature},
      {.name = "an error page", .signature = {.body = "<html>moved</html>"}, .result = R::kSignatureInvalid,
       .notice = kTextReleaseBadSignature},
      {.name = "installer gone", .signature = {.body = good}, .installer = "", .result = R::kUnreadable,
       .notice = kTextInstallerUnreadable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder dir;
    if (!c.installer.empty()) dir.WriteBytes("update.exe", c.installer);
    FakeHttpSource source;
    if (c.served) source.responses[kSignatureUrl] = c.signature;

    EXPECT_EQ(VerifyDownloadedRelease(source, crypto, gmtest::kTestSigningKey, dir.Program(L"update.exe"),
                                      kInstallerUrl, c.announced, c.program),
              c.result);
    EXPECT_EQ(std::filesystem::exists(dir.Path() / "update.exe"), c.result == R::kVerified);
    EXPECT_EQ(ReleaseCheckNoticeText(c.result), c.notice);
    EXPECT_EQ(source.opened, std::vector<std::wstring>{kSignatureUrl});
  }
}

// The signature kept under tests/keys/ (made once with the release signing script) verifies here
// with OpenSSL as it does under Wine with CNG.
TEST(ReleaseSignature, KeptFixtureSignatureVerifies) {
  OpenSslCrypto crypto;
  const std::string sig = gmtest::FileBytes(KeyPath("fixture-installer.bin.sig"));
  const std::wstring installer = FromUtf8(KeyPath("fixture-installer.bin"));
  EXPECT_EQ(CheckRelease(crypto, gmtest::kTestSigningKey, sig, installer, L"2.1.7"), ReleaseCheck::kVerified);
  EXPECT_EQ(CheckRelease(crypto, gmtest::kOtherTestSigningKey, sig, installer, L"2.1.7"), ReleaseCheck::kBadSignature);
  EXPECT_EQ(CheckRelease(crypto, ReleasePublicKey(), sig, installer, L"2.1.7"), ReleaseCheck::kBadSignature);
}

// The keys written into the sources are the public halves of the key files they stand for, and the
// release build never carries a test key.
TEST(ReleaseSignature, BuiltInKeysMatchTheirKeyFiles) {
  EXPECT_EQ(gmtest::PublicPoint(KeyPath("test-signing-key.pem")), gmtest::kTestSigningKey);
  EXPECT_EQ(gmtest::PublicPoint(KeyPath("other-test-signing-key.pem")), gmtest::kOtherTestSigningKey);
  EXPECT_NE(ReleasePublicKey(), gmtest::kTestSigningKey);
  EXPECT_NE(ReleasePublicKey(), gmtest::kOtherTestSigningKey);
  EXPECT_EQ(DefaultUpdateServer().signingKey, ReleasePublicKey());
}

// A key that is not a point of the curve verifies nothing.
TEST(ReleaseSignature, KeyOffTheCurveVerifiesNothing) {
  OpenSslCrypto crypto;
  const std::string manifest = "any message";
  const std::string der = gmtest::SignDer(KeyPath("test-signing-key.pem"), manifest);
  const auto signature = ParseSignatureFile(ReleaseManifest("2.1.7", {}) + der)->signature;
  const Sha256Digest digest = *Sha256Of(crypto, manifest);
  EXPECT_TRUE(crypto.VerifyP256(gmtest::kTestSigningKey, digest, signature));
  P256PublicKey offCurve = gmtest::kTestSigningKey;
  offCurve[63] ^= 1;
  EXPECT_FALSE(crypto.VerifyP256(offCurve, digest, signature));
  EXPECT_FALSE(crypto.VerifyP256(P256PublicKey{}, digest, signature));
}

TEST(ReleaseSignature, UpdateServerAddressIsHttps) {
  static_assert(IsHttpsUrl(kUpdateBaseUrl));
  EXPECT_TRUE(IsHttpsUrl(L"https://update.example.com/"));
  EXPECT_TRUE(IsHttpsUrl(L"HTTPS://update.example.com/"));
  EXPECT_FALSE(IsHttpsUrl(L"http://update.example.com/"));
  EXPECT_FALSE(IsHttpsUrl(L"https:/update.example.com/"));
  EXPECT_FALSE(IsHttpsUrl(L"ftp://update.example.com/"));
  EXPECT_FALSE(IsHttpsUrl(L""));
}

// The release signing script writes what the program accepts, and refuses what it cannot sign.
TEST(ReleaseSignature, SigningScriptMakesSignaturesTheProgramAccepts) {
  OpenSslCrypto crypto;
  test::TempFolder dir;
  dir.WriteBytes("installer_V2.1.7.exe", kInstaller);
  const std::string script = std::string(GM_SOURCE_ROOT) + "/tools/sign-release";
  const std::string installer = (dir.Path() / "installer_V2.1.7.exe").string();
  const std::string quiet = " >/dev/null 2>&1";
  ASSERT_EQ(std::system((script + " --key " + KeyPath("test-signing-key.pem") + " " + installer + " 2.1.7" + quiet).c_str()), 0);
  const std::string sig = dir.ReadBytes("installer_V2.1.7.exe.sig");
  EXPECT_EQ(CheckRelease(crypto, gmtest::kTestSigningKey, sig, dir.Program(L"installer_V2.1.7.exe"), L"2.1.7"),
            ReleaseCheck::kVerified);

  const std::string other = (dir.Path() / "other.sig").string();
  EXPECT_NE(std::system((script + " --key " + KeyPath("test-signing-key.pem") + " --out " + other + " " + installer + " 2.1" + quiet).c_str()), 0);
  EXPECT_NE(std::system(("GM_SIGNING_KEY= " + script + " --out " + other + " " + installer + " 2.1.7" + quiet).c_str()), 0);
  EXPECT_NE(std::system((script + " --key " + installer + " --out " + other + " " + installer + " 2.1.7" + quiet).c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(other));
}

}  // namespace
}  // namespace gm
