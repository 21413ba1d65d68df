#pragma once
// Signing in the native tests, with OpenSSL and the test keys under tests/keys/: what the
// release signing script does, so the tests check the program against real signatures.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "update/crypto_provider.h"
#include "update/release_signature.h"

namespace gmtest {

inline std::string KeyPath(const char* name) { return std::string(GM_SOURCE_ROOT) + "/tests/keys/" + name; }

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The private key in the PEM file `path`; null when it cannot be read.
inline EVP_PKEY* LoadPrivateKey(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  return key;
}

// The DER ECDSA signature (SHA-256) of `message` by the key in `keyPath`; empty on failure.
inline std::string SignDer(const std::string& keyPath, std::string_view message) {
  EVP_PKEY* key = LoadPrivateKey(keyPath);
  if (!key) return {};
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  std::string der(80, '\0');
  std::size_t length = der.size();
  const bool ok = context && EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                  EVP_DigestSign(context, reinterpret_cast<unsigned char*>(der.data()), &length,
                                 reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  EVP_MD_CTX_free(context);
  EVP_PKEY_free(key);
  if (!ok) return {};
  der.resize(length);
  return der;
}

// A signature file for `version` and `installerDigest`, signed with the key in `keyPath`.
inline std::string SignatureFile(const std::string& keyPath, std::string_view version, const gm::Sha256Digest& installerDigest) {
  const std::string manifest = gm::ReleaseManifest(version, installerDigest);
  return manifest + SignDer(keyPath, manifest);
}

// The public point X || Y of the key in `keyPath`; all zeros when it cannot be read.
inline gm::P256PublicKey PublicPoint(const std::string& keyPath) {
  gm::P256PublicKey point{};
  EVP_PKEY* key = LoadPrivateKey(keyPath);
  if (!key) return point;
  unsigned char encoded[65];
  std::size_t length = 0;
  if (EVP_PKEY_get_octet_string_param(key, "encoded-pub-key", encoded, sizeof encoded, &length) == 1 &&
      length == 65 && encoded[0] == 0x04) {
    std::copy(encoded + 1, encoded + 65, point.begin());
  }
  EVP_PKEY_free(key);
  return point;
}

}  // namespace gmtest
