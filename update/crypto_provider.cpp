#include "update/crypto_provider.h"

#include <cstdio>
#include <vector>

#include "settings/paths.h"
#include "settings/platform_file.h"

namespace gm {

std::optional<Sha256Digest> Sha256Of(CryptoProvider& crypto, std::span<const std::uint8_t> bytes) {
  std::unique_ptr<Sha256Stream> hash = crypto.StartSha256();
  if (!hash) return std::nullopt;
  hash->Update(bytes);
  return hash->Finish();
}

std::optional<Sha256Digest> Sha256Of(CryptoProvider& crypto, std::string_view bytes) {
  return Sha256Of(crypto, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<Sha256Digest> Sha256OfFile(CryptoProvider& crypto, std::wstring_view path) {
  std::unique_ptr<Sha256Stream> hash = crypto.StartSha256();
  if (!hash) return std::nullopt;
  std::FILE* file = OpenNativeFile(NativePath(path), "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> chunk(64 * 1024);
  bool ok = true;
  for (;;) {
    const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file);
    hash->Update(std::span(chunk).first(n));
    if (n < chunk.size()) {
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  if (!ok) return std::nullopt;
  return hash->Finish();
}

std::string DigestHex(const Sha256Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : digest) {
    text += kHex[b >> 4];
    text += kHex[b & 0x0F];
  }
  return text;
}

}  // namespace gm
