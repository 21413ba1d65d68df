#pragma once
// The cryptography seam over OpenSSL's libcrypto, for native builds (tests and tools): SHA-256 by
// EVP digest, ECDSA P-256 verification by EVP_PKEY_verify.
#include "update/crypto_provider.h"

namespace gm {

class OpenSslCrypto : public CryptoProvider {
 public:
  std::unique_ptr<Sha256Stream> StartSha256() override;
  bool VerifyP256(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) override;
};

}  // namespace gm
