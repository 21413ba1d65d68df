#pragma once
// ECDSA P-256 signatures as they are published (DER, the form OpenSSL writes) and as CNG verifies
// them (r then s, 32 bytes each).
//
// A DER ECDSA-Sig-Value is SEQUENCE { INTEGER r, INTEGER s }. Only the one distinguished encoding
// is accepted: short-form lengths that match the content exactly, minimal positive integers (a
// leading 0x00 only where the next byte has its top bit set), r and s of 1 to 32 significant bytes
// and not zero, and nothing after the sequence. Anything else is refused, so one signature has
// exactly one accepted encoding.
#include <cstdint>
#include <optional>
#include <span>

#include "update/crypto_provider.h"

namespace gm {

// The longest DER encoding of a P-256 signature: 2 bytes of sequence header, 2 × (2 + 33).
inline constexpr std::size_t kP256DerSignatureMaxBytes = 72;

// r || s of a strictly DER-encoded signature; no value for anything else.
std::optional<P256Signature> P256SignatureFromDer(std::span<const std::uint8_t> der);

}  // namespace gm
