#include "ui/pointer_router.h"

#include <windowsx.h>

#include "ui/pointer_tracking.h"

namespace gm::win {

bool CPointerRouter::Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_MOUSEMOVE:
      if (!tracking_) tracking_ = TrackHoverAndLeave(hwnd, hoverMs_);
      target_.OnPointerMove(flags, x, y, buttonDown_);
      return true;
    case WM_LBUTTONDOWN:
      Press(hwnd, flags, x, y);
      return true;
    case WM_LBUTTONDBLCLK:
      if (target_.OnPointerDoubleClick(flags, x, y)) Press(hwnd, flags, x, y);
      return true;
    case WM_LBUTTONUP:
      // Released before the target hears of it: the release may close the window.
      if (captured_) ReleaseCapture();
      captured_ = false;
      buttonDown_ = false;
      target_.OnPointerRelease(flags, x, y);
      return true;
    case WM_RBUTTONUP:
      target_.OnPointerRightRelease(flags, x, y);
      return true;
    case WM_MOUSEHOVER:
      target_.OnPointerHover(x, y);
      KeepWatchingLeave(hwnd);
      return true;
    case WM_MOUSELEAVE:
      tracking_ = false;
      target_.OnPointerLeave(buttonDown_);
      return true;
    case WM_CAPTURECHANGED:
      captured_ = false;
      return false;
    default:
      return false;
  }
}

void CPointerRouter::Press(HWND hwnd, UINT flags, int x, int y) {
  if (!target_.TakesPress(flags, x, y)) return;
  buttonDown_ = true;
  SetCapture(hwnd);
  captured_ = true;
  target_.OnPointerPressed(flags, x, y);
}

}  // namespace gm::win
