#pragma once
// The macro manager's import and export commands: the file dialog that asks for the exchange file
// (.mkf for one macro, .mbf for a set), then the file read into the library or written from it
// (macro/macro_exchange.h).
#include <windows.h>

#include <optional>

#include "macro/macro_library.h"
#include "ui/ui_context.h"

namespace gm::win {

// Asks for a macro file and imports it into `library` at `selection`, which then names what was
// added. Returns the notice to show (0: none), or none when the person cancelled the dialog.
std::optional<int> ImportMacroFromFile(HWND owner, const ui::UiContext& context, MacroLibrary& library,
                                       MacroItemLocation& selection);
// The same for a set of macros.
std::optional<int> ImportBundleFromFile(HWND owner, const ui::UiContext& context, MacroLibrary& library,
                                        MacroItemLocation& selection);
// Asks where to write the macro at `selection` (`macroFile`) or the set it belongs to, and writes
// it there.
void ExportToFile(HWND owner, const ui::UiContext& context, const MacroLibrary& library,
                  const MacroItemLocation& selection, bool macroFile);

}  // namespace gm::win
