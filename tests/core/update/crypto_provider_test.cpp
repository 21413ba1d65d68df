// The OpenSSL side of the cryptography seam and the portable helpers over it.
#include "update/crypto_provider.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/temp_folder.h"
#include "update/openssl/openssl_crypto.h"

namespace gm {
namespace {

TEST(CryptoProvider, Sha256KnownAnswers) {
  OpenSslCrypto crypto;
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
    const auto digest = Sha256Of(crypto, c.message);
    ASSERT_TRUE(digest);
    EXPECT_EQ(DigestHex(*digest), c.digest) << c.message.size() << " bytes";
  }
}

// A file is hashed in chunks; its digest is that of its bytes, whatever their length.
TEST(CryptoProvider, FileDigestIsTheDigestOfItsBytes) {
  OpenSslCrypto crypto;
  test::TempFolder dir;
  std::string bytes(64 * 1024 * 2 + 17, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  dir.WriteBytes("big.bin", bytes);
  dir.WriteBytes("empty.bin", "");
  EXPECT_EQ(Sha256OfFile(crypto, dir.Program(L"big.bin")), Sha256Of(crypto, bytes));
  EXPECT_EQ(DigestHex(*Sha256OfFile(crypto, dir.Program(L"empty.bin"))),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_FALSE(Sha256OfFile(crypto, dir.Program(L"missing.bin")));
}

}  // namespace
}  // namespace gm
