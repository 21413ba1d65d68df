#include "settings/damaged_files.h"

#include <filesystem>
#include <system_error>

#include "settings/paths.h"
#include "settings/platform_file.h"

namespace gm {

std::optional<KeptDamagedFile> KeepDamagedFile(std::wstring_view path) {
  std::error_code ec;
  const std::filesystem::path native = NativePath(path);
  if (!std::filesystem::is_regular_file(native, ec)) return std::nullopt;
  KeptDamagedFile kept{std::wstring(path), std::wstring(path) + std::wstring(kDamagedFileSuffix)};
  if (!ReplaceFileAtomically(native, NativePath(kept.keptAs))) return std::nullopt;
  return kept;
}

void KeepDamagedFile(std::wstring_view path, KeptDamagedFiles* kept) {
  auto file = KeepDamagedFile(path);
  if (file && kept) kept->push_back(std::move(*file));
}

std::wstring KeptFileNames(const KeptDamagedFiles& kept) {
  std::wstring names;
  for (const KeptDamagedFile& file : kept) {
    const size_t slash = file.keptAs.find_last_of(L"\\/");
    if (!names.empty()) names += L", ";
    names += slash == std::wstring::npos ? file.keptAs : file.keptAs.substr(slash + 1);
  }
  return names;
}

}  // namespace gm
