#pragma once
// A settings file that a reader refused at start-up is not simply overwritten: before the
// defaults are written, the file is moved aside as "<name>.damaged" (replacing an older kept
// copy, so the newest damage is the one kept), and the program names what it kept in one notice.
// A person's settings then never vanish without a trace, and the kept file can be mended or sent
// to support. A file that does not exist (a first run) is nothing to keep and is not reported.
#include <string>
#include <string_view>
#include <vector>

namespace gm {

inline constexpr std::wstring_view kDamagedFileSuffix = L".damaged";

struct KeptDamagedFile {
  std::wstring original;  // the program path the reader refused
  std::wstring keptAs;    // original + ".damaged"
};
using KeptDamagedFiles = std::vector<KeptDamagedFile>;

// Moves the refused file at `path` (a program path) to `path` + ".damaged" and, when it was kept,
// adds it to `kept` (if given). Nothing is kept when there is no file at `path`, or when it could
// not be moved (it then stays where it was).
void KeepDamagedFile(std::wstring_view path, KeptDamagedFiles* kept);

// The names the kept files have now ("config.ini.damaged, default2.psf.damaged"), for the notice.
std::wstring KeptFileNames(const KeptDamagedFiles& kept);

}  // namespace gm
