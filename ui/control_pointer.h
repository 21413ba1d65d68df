#pragma once
// The pointer target of a window of windowless controls: it keeps which control is hot (under the
// pointer), which one is pressed, and hands each pointer event to the control it belongs to. A
// control that moves on to a held press keeps it (thumbs and knobs drag outside their rectangle);
// a press on a free area drags the window.
#include <windows.h>

#include <functional>

#include "ui/control_base.h"
#include "ui/control_layers.h"
#include "ui/pointer_router.h"

namespace gm::win {

class CControlPointer final : public PointerTarget {
 public:
  // Repaints a control (the whole window for one that asks for it after a click).
  using Repaint = std::function<void(const CControlBase* control, bool afterClick)>;

  // `layers` and the window `window` returns outlive this object.
  CControlPointer(const ui::ControlLayers<CControlBase>& layers, std::function<HWND()> window, Repaint repaint)
      : layers_(layers), window_(std::move(window)), repaint_(std::move(repaint)) {}

  CControlBase* Hot() const { return hot_; }
  CControlBase* Pressed() const { return pressed_; }
  // A popup opens or closes: a control pressed earlier that the pointer has left is pressed no
  // more.
  void ForgetPressedUnlessHot() {
    if (pressed_ && pressed_ != hot_) CancelPressed();
  }

  // PointerTarget
  bool TakesPress(UINT flags, int x, int y) override;
  void OnPointerPressed(UINT flags, int x, int y) override;
  bool OnPointerDoubleClick(UINT flags, int x, int y) override;
  void OnPointerMove(UINT flags, int x, int y, bool buttonDown) override;
  void OnPointerRelease(UINT flags, int x, int y) override;
  void OnPointerRightRelease(UINT flags, int x, int y) override;
  void OnPointerHover(int x, int y) override;
  void OnPointerLeave(bool buttonDown) override;

 private:
  // Lets every control that takes the pointer see the move and makes the one under it hot.
  void FindHot(UINT flags, int x, int y);
  void CancelPressed();

  const ui::ControlLayers<CControlBase>& layers_;
  std::function<HWND()> window_;
  Repaint repaint_;
  CControlBase* hot_ = nullptr;
  CControlBase* pressed_ = nullptr;
  RECT pressedRect_{-1, -1, -1, -1};
};

}  // namespace gm::win
