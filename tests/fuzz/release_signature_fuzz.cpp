// Any bytes as a published signature file: no crash; a file is read only when it is the exact
// manifest the program would sign (context line, clean version, digest) followed by one strictly
// encoded signature and nothing else, so one release has exactly one accepted signature file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "settings/utf.h"
#include "update/der_signature.h"
#include "update/release_signature.h"
#include "update/version_info.h"

namespace {

// A strict DER signature's r and s are each 1..32 significant bytes and not zero.
bool HalfIsZero(const gm::P256Signature& signature, std::size_t from) {
  for (std::size_t i = from; i < from + 32; ++i)
    if (signature[i] != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (const auto signature = gm::P256SignatureFromDer(bytes)) {
    if (size > gm::kP256DerSignatureMaxBytes) std::abort();
    if (HalfIsZero(*signature, 0) || HalfIsZero(*signature, 32)) std::abort();
  }

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto release = gm::ParseSignatureFile(text);
  if (!release) return 0;
  if (size > gm::kSignatureFileMaxBytes) std::abort();
  if (!gm::IsCleanVersionText(gm::FromUtf8(release->version))) std::abort();
  if (release->manifest != gm::ReleaseManifest(release->version, release->installerDigest)) std::abort();
  if (text.substr(0, release->manifest.size()) != release->manifest) std::abort();
  const auto tail = bytes.subspan(release->manifest.size());
  const auto again = gm::P256SignatureFromDer(tail);
  if (!again || *again != release->signature) std::abort();
  return 0;
}
