#include "ui/control_pointer.h"

namespace gm::win {

void CControlPointer::CancelPressed() {
  pressed_ = nullptr;
  pressedRect_ = {-1, -1, -1, -1};
}

void CControlPointer::FindHot(UINT flags, int x, int y) {
  CControlBase* found = nullptr;
  layers_.ForEach([&](CControlBase* c) {
    if (!c->TakesMouse()) return;
    if (c->OnMouseMove(flags, x, y)) repaint_(c, false);
    if (c->Contains(x, y)) found = c;
  });
  if (found != hot_) {
    repaint_(hot_, false);
    repaint_(found, false);
    hot_ = found;
  }
}

void CControlPointer::OnPointerMove(UINT flags, int x, int y, bool buttonDown) {
  if (hot_ && hot_->Contains(x, y)) {
    if (hot_->OnMouseMove(flags, x, y)) repaint_(hot_, false);
    return;
  }
  if (buttonDown) {
    // While the button is held over no control of its own, the pressed control follows the
    // pointer.
    if (pressed_ && pressed_->OnMouseMove(flags, x, y)) repaint_(pressed_, false);
    return;
  }
  FindHot(flags, x, y);
}

bool CControlPointer::TakesPress(UINT flags, int x, int y) {
  if (pressed_ && pressed_ != hot_) CancelPressed();
  // A press without a move before it (the first event after the window appeared) finds its
  // control first.
  if (!hot_ || !hot_->Contains(x, y)) FindHot(flags, x, y);
  if (hot_ && hot_->Contains(x, y)) {
    pressed_ = hot_;
    pressedRect_ = hot_->GetRect();
    return true;
  }
  pressedRect_ = {-1, -1, -1, -1};
  // Pressing on a free area drags the window.
  HWND hwnd = window_();
  POINT screen{x, y};
  ClientToScreen(hwnd, &screen);
  PostMessageW(hwnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
  return false;
}

void CControlPointer::OnPointerPressed(UINT flags, int x, int y) {
  if (pressed_ && pressed_->OnLButtonDown(flags, x, y)) repaint_(pressed_, false);
}

bool CControlPointer::OnPointerDoubleClick(UINT flags, int x, int y) {
  if (CControlBase* c = layers_.At(x, y)) {
    if (c->OnLButtonDblClk(flags, x, y)) repaint_(c, false);
  }
  return false;
}

void CControlPointer::OnPointerRelease(UINT flags, int x, int y) {
  if (hot_ && hot_->OnLButtonUp(flags, x, y)) repaint_(hot_, true);
  // Released outside the pressed control and the hot one: no control is hot any more.
  const bool inPressed = x >= pressedRect_.left && x < pressedRect_.right && y >= pressedRect_.top && y < pressedRect_.bottom;
  if (!inPressed && !(hot_ && hot_->Contains(x, y))) hot_ = nullptr;
}

void CControlPointer::OnPointerRightRelease(UINT flags, int x, int y) {
  // Only the controls of layer 0 take right clicks.
  if (layers_.LayerContains(0, x, y) && hot_ && hot_->OnRButtonUp(flags, x, y)) repaint_(hot_, false);
}

void CControlPointer::OnPointerHover(int x, int y) {
  if (hot_ && hot_->Contains(x, y)) repaint_(hot_, false);
}

void CControlPointer::OnPointerLeave(bool buttonDown) {
  if (buttonDown || !hot_) return;
  HWND hwnd = window_();
  POINT p{-1, -1};
  if (IsZoomed(hwnd)) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    RECT client;
    GetClientRect(hwnd, &client);
    if (PtInRect(&client, cursor)) p = cursor;
  }
  hot_->OnMouseMove(0, p.x, p.y);
  repaint_(hot_, false);
  hot_ = nullptr;
}

}  // namespace gm::win
