// The CNG side of the cryptography seam under Wine: it hashes as SHA-256 is defined and verifies
// the very signatures OpenSSL made with the test key (the one kept under tests/keys/ and the ones
// the build made for the installer stand-in).
#include "update/win32/cng_crypto.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/keys/test_public_key.h"
#include "update/release_signature.h"
#include "win_test_support.h"

namespace {

std::string FileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD n = 0;
  while (ReadFile(file, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
  CloseHandle(file);
  return bytes;
}

TEST(CngCrypto, Sha256KnownAnswers) {
  gm::win::CngCrypto crypto;
  const struct {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& c : cases) {
    const auto digest = gm::Sha256Of(crypto, c.message);
    ASSERT_TRUE(digest);
    EXPECT_EQ(gm::DigestHex(*digest), c.digest) << c.message.size() << " bytes";
  }
  // Fed in pieces, the same digest.
  auto hash = crypto.StartSha256();
  ASSERT_TRUE(hash);
  const std::string text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  for (std::size_t at = 0; at < text.size(); at += 7) {
    const std::string piece = text.substr(at, 7);
    hash->Update(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()));
  }
  EXPECT_EQ(gm::DigestHex(*hash->Finish()), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// What OpenSSL signed, CNG verifies; with any other key, or one bit changed, it refuses.
TEST(CngCrypto, VerifiesWhatOpenSslSigned) {
  gm::win::CngCrypto crypto;
  const std::wstring bin = gmtest::BinFolder();
  const std::string fixture = FileBytes(bin + L"fixture-installer.bin.sig");
  const std::string standIn = FileBytes(bin + L"InstallerStandIn.exe.sig");
  ASSERT_FALSE(fixture.empty());
  ASSERT_FALSE(standIn.empty());
  using gm::ReleaseCheck;
  EXPECT_EQ(gm::CheckRelease(crypto, gmtest::kTestSigningKey, fixture, bin + L"fixture-installer.bin", L"2.1.7"),
            ReleaseCheck::kVerified);
  EXPECT_EQ(gm::CheckRelease(crypto, gmtest::kTestSigningKey, standIn, bin + L"InstallerStandIn.exe", L"2.1.7"),
            ReleaseCheck::kVerified);
  EXPECT_EQ(gm::CheckRelease(crypto, gmtest::kOtherTestSigningKey, fixture, bin + L"fixture-installer.bin", L"2.1.7"),
            ReleaseCheck::kBadSignature);
  std::string flipped = fixture;
  flipped.back() = static_cast<char>(flipped.back() ^ 0x01);
  EXPECT_EQ(gm::CheckRelease(crypto, gmtest::kTestSigningKey, flipped, bin + L"fixture-installer.bin", L"2.1.7"),
            ReleaseCheck::kBadSignature);
  gm::P256PublicKey offCurve = gmtest::kTestSigningKey;
  offCurve[63] ^= 1;
  EXPECT_EQ(gm::CheckRelease(crypto, offCurve, fixture, bin + L"fixture-installer.bin", L"2.1.7"),
            ReleaseCheck::kBadSignature);
}

}  // namespace
