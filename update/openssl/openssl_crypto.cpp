#include "update/openssl/openssl_crypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <vector>

namespace gm {
namespace {

// One owner per OpenSSL object, freed with its own function.
template <typename T, void (*Free)(T*)>
struct Owned {
  explicit Owned(T* p = nullptr) : p(p) {}
  ~Owned() {
    if (p) Free(p);
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T* p;
};
using MdContext = Owned<EVP_MD_CTX, EVP_MD_CTX_free>;
using PkeyContext = Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using Pkey = Owned<EVP_PKEY, EVP_PKEY_free>;
using EcdsaSig = Owned<ECDSA_SIG, ECDSA_SIG_free>;

class OpenSslSha256 : public Sha256Stream {
 public:
  OpenSslSha256() : ok_(context_.p && EVP_DigestInit_ex(context_.p, EVP_sha256(), nullptr) == 1) {}

  void Update(std::span<const std::uint8_t> bytes) override {
    if (ok_ && !bytes.empty()) ok_ = EVP_DigestUpdate(context_.p, bytes.data(), bytes.size()) == 1;
  }

  std::optional<Sha256Digest> Finish() override {
    Sha256Digest digest;
    unsigned int length = 0;
    if (!ok_ || EVP_DigestFinal_ex(context_.p, digest.data(), &length) != 1 || length != digest.size()) {
      return std::nullopt;
    }
    ok_ = false;  // finished
    return digest;
  }

 private:
  MdContext context_{EVP_MD_CTX_new()};
  bool ok_;
};

// The key as an EVP_PKEY of the P-256 group; null when the point is not on the curve.
EVP_PKEY* PublicKey(const P256PublicKey& key) {
  unsigned char point[65];
  point[0] = 0x04;  // uncompressed
  std::copy(key.begin(), key.end(), point + 1);
  char group[] = "prime256v1";
  const OSSL_PARAM params[] = {
      OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
      OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point, sizeof point),
      OSSL_PARAM_construct_end(),
  };
  PkeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
  EVP_PKEY* pkey = nullptr;
  if (!context.p || EVP_PKEY_fromdata_init(context.p) != 1 ||
      EVP_PKEY_fromdata(context.p, &pkey, EVP_PKEY_PUBLIC_KEY, const_cast<OSSL_PARAM*>(params)) != 1) {
    return nullptr;
  }
  return pkey;
}

// r || s as the DER OpenSSL verifies.
std::vector<unsigned char> Der(const P256Signature& signature) {
  EcdsaSig sig(ECDSA_SIG_new());
  if (!sig.p) return {};
  BIGNUM* r = BN_bin2bn(signature.data(), 32, nullptr);
  BIGNUM* s = BN_bin2bn(signature.data() + 32, 32, nullptr);
  if (!r || !s || ECDSA_SIG_set0(sig.p, r, s) != 1) {
    BN_free(r);
    BN_free(s);
    return {};
  }
  const int length = i2d_ECDSA_SIG(sig.p, nullptr);
  if (length <= 0) return {};
  std::vector<unsigned char> der(static_cast<std::size_t>(length));
  unsigned char* at = der.data();
  if (i2d_ECDSA_SIG(sig.p, &at) != length) return {};
  return der;
}

}  // namespace

std::unique_ptr<Sha256Stream> OpenSslCrypto::StartSha256() { return std::make_unique<OpenSslSha256>(); }

bool OpenSslCrypto::VerifyP256(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) {
  Pkey pkey(PublicKey(key));
  if (!pkey.p) return false;
  // A public point off the curve is no key (fromdata does not check it by itself).
  PkeyContext check(EVP_PKEY_CTX_new_from_pkey(nullptr, pkey.p, nullptr));
  if (!check.p || EVP_PKEY_public_check(check.p) != 1) return false;
  const std::vector<unsigned char> der = Der(signature);
  if (der.empty()) return false;
  PkeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, pkey.p, nullptr));
  return context.p && EVP_PKEY_verify_init(context.p) == 1 &&
         EVP_PKEY_CTX_set_signature_md(context.p, EVP_sha256()) == 1 &&
         EVP_PKEY_verify(context.p, der.data(), der.size(), digest.data(), digest.size()) == 1;
}

}  // namespace gm
