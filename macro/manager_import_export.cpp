#include "macro/manager_import_export.h"

#include <commdlg.h>

#include "macro/macro_exchange.h"
#include "settings/language_indexes.h"
#include "ui/file_dialog.h"

namespace gm::win {
namespace {

// Filters of the exchange files in the common dialogs' form.
constexpr wchar_t kMacroFilter[] = L"mkf file(*.mkf)\0*.mkf\0\0";
constexpr wchar_t kBundleFilter[] = L"mbf file(*.mbf)\0*.mbf\0\0";

}  // namespace

std::optional<int> ImportMacroFromFile(HWND owner, const ui::UiContext& context, MacroLibrary& library,
                                       MacroItemLocation& selection) {
  const auto path = ShowFileDialog({owner, false, context.Text(kTextImportMacroTitle), kMacroFilter, L"mkf", L".mkf",
                                    OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST});
  if (!path) return std::nullopt;
  MacroLibrary scratch;
  return ImportNotice(ImportMacroFile(*path, library, selection, scratch));
}

std::optional<int> ImportBundleFromFile(HWND owner, const ui::UiContext& context, MacroLibrary& library,
                                        MacroItemLocation& selection) {
  const auto path = ShowFileDialog({owner, false, context.Text(kTextImportSetTitle), kBundleFilter, L"mbf", L".mbf",
                                    OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST});
  if (!path) return std::nullopt;
  MacroLibrary scratch;
  return ImportNotice(ImportBundleFile(*path, library, selection, scratch));
}

void ExportToFile(HWND owner, const ui::UiContext& context, const MacroLibrary& library,
                  const MacroItemLocation& selection, bool macroFile) {
  const std::wstring name = macroFile ? DefaultMacroExportName(library, selection)
                                      : DefaultBundleExportName(library, selection);
  const auto path = ShowFileDialog({owner, true, context.Text(macroFile ? kTextExportMacroTitle : kTextExportSetTitle),
                                    macroFile ? kMacroFilter : kBundleFilter, macroFile ? L"mkf" : L"mbf", name,
                                    OFN_OVERWRITEPROMPT});
  if (path) ExportMacroFile(*path, library, selection);
}

}  // namespace gm::win
