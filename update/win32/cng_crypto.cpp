#include "update/win32/cng_crypto.h"

#include <cstring>

namespace gm::win {
namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// A CNG hash object closed with BCryptDestroyHash.
struct HashHandleTraits {
  using Handle = BCRYPT_HASH_HANDLE;
  static Handle Empty() noexcept { return nullptr; }
  static void Close(Handle h) noexcept { BCryptDestroyHash(h); }
};
using HashHandle = UniqueHandle<HashHandleTraits>;

// A CNG key destroyed with BCryptDestroyKey.
struct KeyHandleTraits {
  using Handle = BCRYPT_KEY_HANDLE;
  static Handle Empty() noexcept { return nullptr; }
  static void Close(Handle h) noexcept { BCryptDestroyKey(h); }
};
using KeyHandle = UniqueHandle<KeyHandleTraits>;

class CngSha256 : public Sha256Stream {
 public:
  explicit CngSha256(HashHandle hash) : hash_(std::move(hash)) {}

  void Update(std::span<const std::uint8_t> bytes) override {
    // BCryptHashData takes at most a ULONG of bytes at a time.
    while (ok_ && !bytes.empty()) {
      const ULONG n = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<ULONG>(bytes.size());
      ok_ = Succeeded(BCryptHashData(hash_.Get(), const_cast<PUCHAR>(bytes.data()), n, 0));
      bytes = bytes.subspan(n);
    }
  }

  std::optional<Sha256Digest> Finish() override {
    Sha256Digest digest;
    if (!ok_ || !Succeeded(BCryptFinishHash(hash_.Get(), digest.data(), static_cast<ULONG>(digest.size()), 0))) {
      return std::nullopt;
    }
    ok_ = false;  // finished
    return digest;
  }

 private:
  HashHandle hash_;
  bool ok_ = true;
};

AlgorithmHandle OpenProvider(LPCWSTR algorithm) {
  BCRYPT_ALG_HANDLE handle = nullptr;
  if (!Succeeded(BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, 0))) return AlgorithmHandle();
  return AlgorithmHandle(handle);
}

}  // namespace

CngCrypto::CngCrypto()
    : sha256_(OpenProvider(BCRYPT_SHA256_ALGORITHM)), ecdsa_(OpenProvider(BCRYPT_ECDSA_P256_ALGORITHM)) {}

std::unique_ptr<Sha256Stream> CngCrypto::StartSha256() {
  if (!sha256_) return nullptr;
  // The hash object's memory is left to CNG (no buffer given).
  BCRYPT_HASH_HANDLE hash = nullptr;
  if (!Succeeded(BCryptCreateHash(sha256_.Get(), &hash, nullptr, 0, nullptr, 0, 0))) return nullptr;
  return std::make_unique<CngSha256>(HashHandle(hash));
}

bool CngCrypto::VerifyP256(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) {
  if (!ecdsa_) return false;
  // BCRYPT_ECCKEY_BLOB header, then X and Y.
  unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 64];
  BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
  std::memcpy(blob, &header, sizeof header);
  std::memcpy(blob + sizeof header, key.data(), key.size());
  BCRYPT_KEY_HANDLE imported = nullptr;
  if (!Succeeded(BCryptImportKeyPair(ecdsa_.Get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &imported, blob,
                                     static_cast<ULONG>(sizeof blob), 0))) {
    return false;
  }
  KeyHandle owned(imported);
  return Succeeded(BCryptVerifySignature(owned.Get(), nullptr, const_cast<PUCHAR>(digest.data()),
                                         static_cast<ULONG>(digest.size()), const_cast<PUCHAR>(signature.data()),
                                         static_cast<ULONG>(signature.size()), 0));
}

}  // namespace gm::win
