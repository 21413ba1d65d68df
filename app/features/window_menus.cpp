#include "app/features/window_menus.h"

#include "ui/control_base.h"
#include "ui/wnd_popup.h"

namespace gm::win {
namespace {

ui::IntRect ToIntRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

ui::IntRect WindowMenus::ScreenRectOf(const CControlBase& control) const {
  RECT r = control.GetRect();
  MapWindowPoints(window_.Window(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return ToIntRect(r);
}

ui::IntRect WindowMenus::PopupRect(int slot) const {
  RECT r{};
  if (const CWndPopup* popup = window_.Popup(slot); popup && popup->Hwnd() && IsWindow(popup->Hwnd())) {
    GetWindowRect(popup->Hwnd(), &r);
  }
  return ToIntRect(r);
}

ui::IntRect WindowMenus::WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return ToIntRect(area);
}

void WindowMenus::Open(int slot, std::unique_ptr<CWndPopup> popup, const ui::IntRect& at, UINT id, UINT_PTR tag) {
  window_.OpenPopup(slot, std::move(popup), RECT{at.left, at.top, at.right, at.bottom}, id, tag);
}

}  // namespace gm::win
