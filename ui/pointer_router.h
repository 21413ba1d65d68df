#pragma once
// The window side of pointer input, the same for every skinned window (dialogs and popups): it
// turns the mouse messages into calls on the window's pointer target, holds the mouse captured
// from a press the target takes until the release, and asks for the hover and leave notices.
// What lies under the pointer and what a press or release does is the target's.
#include <windows.h>

namespace gm::win {

class PointerTarget {
 public:
  // A left press at (x, y): true when the target takes it (the window holds the pointer from now
  // until the release, and OnPointerPressed follows); false for a press on nothing of its own.
  virtual bool TakesPress(UINT flags, int x, int y) = 0;
  virtual void OnPointerPressed(UINT flags, int x, int y) = 0;
  // The second press of a double click: true when it counts as a press like any other.
  virtual bool OnPointerDoubleClick(UINT flags, int x, int y) = 0;
  // The pointer moved; `buttonDown` while a press the target took is held.
  virtual void OnPointerMove(UINT flags, int x, int y, bool buttonDown) = 0;
  // The left button came up (the mouse is no longer captured).
  virtual void OnPointerRelease(UINT flags, int x, int y) = 0;
  virtual void OnPointerRightRelease(UINT flags, int x, int y) = 0;
  // The pointer rested for the hover time.
  virtual void OnPointerHover(int x, int y) {}
  // The pointer left the window; `buttonDown` as for a move.
  virtual void OnPointerLeave(bool buttonDown) = 0;

 protected:
  ~PointerTarget() = default;
};

class CPointerRouter {
 public:
  // `hoverMs`: how long the pointer rests before the target hears of the hover.
  CPointerRouter(PointerTarget& target, DWORD hoverMs) : target_(target), hoverMs_(hoverMs) {}
  CPointerRouter(const CPointerRouter&) = delete;
  CPointerRouter& operator=(const CPointerRouter&) = delete;

  // Routes a message of `hwnd` to the target; true when it was a pointer message it handled
  // (its result is 0).
  bool Route(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // Whether a press the target took is held.
  bool ButtonDown() const { return buttonDown_; }

 private:
  void Press(HWND hwnd, UINT flags, int x, int y);

  PointerTarget& target_;
  DWORD hoverMs_;
  bool tracking_ = false;  // hover and leave notices asked for
  bool buttonDown_ = false;
  bool captured_ = false;
};

}  // namespace gm::win
