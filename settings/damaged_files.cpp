#include "settings/damaged_files.h"

#include <filesystem>
#include <system_error>

#include "settings/paths.h"
#include "settings/platform_file.h"

namespace gm {

void KeepDamagedFile(std::wstring_view path, KeptDamagedFiles* kept) {
  std::error_code ec;
  const std::filesystem::path native = NativePath(path);
  if (!std::filesystem::is_regular_file(native, ec)) return;
  KeptDamagedFile file{std::wstring(path), std::wstring(path) + std::wstring(kDamagedFileSuffix)};
  if (ReplaceFileAtomically(native, NativePath(file.keptAs)) && kept) kept->push_back(std::move(file));
}

std::wstring KeptFileNames(const KeptDamagedFiles& kept) {
  std::wstring names;
  for (const KeptDamagedFile& file : kept) {
    if (!names.empty()) names += L", ";
    names += NativePath(file.keptAs).filename().wstring();
  }
  return names;
}

}  // namespace gm
