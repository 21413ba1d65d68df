#pragma once
// The seam between the update logic and the platform's cryptography: SHA-256 hashing and the
// verification of ECDSA P-256 signatures. The Windows program implements it over CNG
// (update/win32/cng_crypto.h, bcrypt.dll), native builds over OpenSSL's libcrypto
// (update/openssl/openssl_crypto.h). Nothing here hashes or verifies by itself.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gm {

using Sha256Digest = std::array<std::uint8_t, 32>;

// A P-256 public key: the point's X then Y coordinate, 32 bytes each, big-endian (the uncompressed
// point without its leading 0x04).
using P256PublicKey = std::array<std::uint8_t, 64>;

// An ECDSA P-256 signature as CNG takes it: r then s, 32 bytes each, big-endian.
using P256Signature = std::array<std::uint8_t, 64>;

// One SHA-256 computation: Update any number of times, then Finish once. Finish gives no value
// when the platform failed along the way.
class Sha256Stream {
 public:
  virtual ~Sha256Stream() = default;
  virtual void Update(std::span<const std::uint8_t> bytes) = 0;
  virtual std::optional<Sha256Digest> Finish() = 0;
};

class CryptoProvider {
 public:
  virtual ~CryptoProvider() = default;
  // A new hash computation; null when the platform cannot hash.
  virtual std::unique_ptr<Sha256Stream> StartSha256() = 0;
  // Whether `signature` is a valid ECDSA P-256 signature by `key` over the SHA-256 `digest`. False
  // for an invalid key or any failure of the platform.
  virtual bool VerifyP256(const P256PublicKey& key, const Sha256Digest& digest, const P256Signature& signature) = 0;
};

// The digest of some bytes; no value when the platform failed.
std::optional<Sha256Digest> Sha256Of(CryptoProvider& crypto, std::span<const std::uint8_t> bytes);
std::optional<Sha256Digest> Sha256Of(CryptoProvider& crypto, std::string_view bytes);

// The digest of a whole file (a program path), read in chunks; no value when it cannot be opened
// or read, or the platform failed.
std::optional<Sha256Digest> Sha256OfFile(CryptoProvider& crypto, std::wstring_view path);

// 64 lower-case hex digits.
std::string DigestHex(const Sha256Digest& digest);

}  // namespace gm
