#pragma once
// The menus the main window opens for its features: the popup slots they share and where a menu
// goes on the screen (beside a control, beside another menu, inside the work area). The button
// assignment and the profiles open their menus through it.
#include <windows.h>

#include <memory>

#include "app/main_window_access.h"
#include "ui/geometry_types.h"

namespace gm::win {

class CControlBase;
class CWndPopup;

// The popup slots of the main window's menus: the main function menu, one submenu at a time, the
// profile list and the context menu of one of its entries.
enum MainPopupSlot : int { kSlotFunctionMenu = 0, kSlotSubmenu = 1, kSlotProfileList = 2, kSlotProfileMenu = 3 };

class WindowMenus {
 public:
  explicit WindowMenus(MainWindowAccess& window) : window_(window) {}

  // Screen rectangles: of a control, of the popup in `slot` (empty when none is open), of the work
  // area the menus keep inside.
  ui::IntRect ScreenRectOf(const CControlBase& control) const;
  ui::IntRect PopupRect(int slot) const;
  static ui::IntRect WorkArea();
  // Opens `popup` in `slot` at `at` (screen); it reports with `id` and `tag`.
  void Open(int slot, std::unique_ptr<CWndPopup> popup, const ui::IntRect& at, UINT id, UINT_PTR tag);

 private:
  MainWindowAccess& window_;
};

}  // namespace gm::win
