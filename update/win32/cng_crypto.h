#pragma once
// The cryptography seam over CNG (bcrypt.dll, part of every Windows): SHA-256 through a hash
// object, ECDSA P-256 verification with BCryptVerifySignature on a public key imported from its
// point. Nothing to ship beside the program.
#include <windows.h>
#include <bcrypt.h>

#include "settings/unique_handle.h"
#include "update/crypto_provider.h"

namespace gm::win {

// A CNG algorithm provider closed with BCryptCloseAlgorithmProvider.
struct AlgorithmHandleTraits {
  using Handle = BCRYPT_ALG_HANDLE;
  static Handle Empty() noexcept { return nullptr; }
  static void Close(Handle h) noexcept { BCryptCloseAlgorithmProvider(h, 0); }
};
using AlgorithmHandle = UniqueHandle<AlgorithmHandleTraits>;

class CngCrypto : public CryptoProvider {
 public:
  // Opens the SHA-256 and ECDSA P-256 providers once; a provider that cannot be opened makes the
  // operations that need it fail (no hash, no verified signature).
  CngCrypto();

  std::unique_ptr<Sha256Stream> StartSha256() override;
  bool VerifyP256(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) override;

 private:
  AlgorithmHandle sha256_;
  AlgorithmHandle ecdsa_;
};

}  // namespace gm::win
