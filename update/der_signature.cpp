#include "update/der_signature.h"

#include <algorithm>

namespace gm {
namespace {

constexpr std::uint8_t kSequenceTag = 0x30;
constexpr std::uint8_t kIntegerTag = 0x02;

// Reads one DER INTEGER holding a positive number of at most 32 significant bytes at `der`[at],
// writes it right-aligned into `out` and advances `at`. False for any other encoding.
bool ReadInteger(std::span<const std::uint8_t> der, std::size_t& at, std::span<std::uint8_t, 32> out) {
  if (der.size() - at < 2 || der[at] != kIntegerTag) return false;
  const std::size_t length = der[at + 1];
  at += 2;
  // Short form only (a P-256 integer has at most 33 bytes), and no empty integer.
  if (length == 0 || length > 33 || der.size() - at < length) return false;
  std::span<const std::uint8_t> value = der.subspan(at, length);
  at += length;
  if (value[0] & 0x80) return false;  // negative
  if (value[0] == 0x00) {
    if (value.size() == 1) return false;           // zero is no valid r or s
    if ((value[1] & 0x80) == 0) return false;      // a leading zero the number does not need
    value = value.subspan(1);
  }
  if (value.size() > 32) return false;
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  std::copy(value.begin(), value.end(), out.end() - static_cast<std::ptrdiff_t>(value.size()));
  return true;
}

}  // namespace

std::optional<P256Signature> P256SignatureFromDer(std::span<const std::uint8_t> der) {
  if (der.size() < 2 || der.size() > kP256DerSignatureMaxBytes || der[0] != kSequenceTag) return std::nullopt;
  // A short-form length (below 0x80) that covers exactly the rest of the bytes.
  if (der[1] >= 0x80 || der[1] != der.size() - 2) return std::nullopt;
  P256Signature raw;
  std::size_t at = 2;
  if (!ReadInteger(der, at, std::span<std::uint8_t, 32>(raw.data(), 32))) return std::nullopt;
  if (!ReadInteger(der, at, std::span<std::uint8_t, 32>(raw.data() + 32, 32))) return std::nullopt;
  if (at != der.size()) return std::nullopt;
  return raw;
}

}  // namespace gm
