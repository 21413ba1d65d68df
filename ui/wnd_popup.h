#pragma once
// The base of the drop-down lists and menus: an owned, borderless, topmost tool window painted as
// one layered picture. It never takes the activation (shown without it, and a click in it leaves
// it with the owner), so a menu and its submenu and the owner's pressed control all stay as they
// are while the pointer moves between them. A popup reports like a control: an event on its
// owner's event queue (ui/control_host.h) with the id and tag it was opened with, delivered to the
// owner's handler table after the popup's own message has been handled. The owner decides when the
// popups have lost the activation (CDlgBase::DismissPopups) and has each report kEventPopupDismissed;
// a popup reports kEventPopupClosed when its window closes.
#include <windows.h>

#include "ui/control_host.h"
#include "ui/gdi_handles.h"
#include "ui/pointer_router.h"
#include "ui/skin_image.h"
#include "ui/ui_context.h"
#include "ui/window_binding.h"

namespace gm::win {

class CWndPopup : private PointerTarget {
 public:
  // The popup takes its font from `context`.
  CWndPopup(const ui::UiContext& context, int kind);
  virtual ~CWndPopup();
  CWndPopup(const CWndPopup&) = delete;
  CWndPopup& operator=(const CWndPopup&) = delete;

  // Creates and shows the popup at `rect` (screen), owned by the window of `owner`, to whose event
  // queue it reports with `id` and `tag`. `owner` must outlive the popup.
  bool Create(CControlHost& owner, const RECT& rect, UINT id, UINT_PTR tag);
  HWND Hwnd() const { return hwnd_; }
  int Kind() const { return kind_; }
  UINT Id() const { return id_; }
  UINT_PTR Tag() const { return tag_; }
  // Paints the popup again (after its items changed).
  void Render();
  // Whether the popup is on screen (created, not yet closed or dismissed).
  bool IsOpen() const;
  // The popup lost the activation without a choice: it disappears at once and reports
  // kEventPopupDismissed; its window goes with the WM_CLOSE the owner posts.
  void Dismiss();

 protected:
  virtual void CreateItems() {}
  virtual void DrawItems(HDC dc, const RECT& rect) {}
  // Pointer at (x, y); true to render again.
  virtual bool HitTest(int x, int y) { return false; }
  virtual bool OnPress(int x, int y) { return false; }
  virtual bool OnRelease(int x, int y) { return false; }
  virtual void OnRightRelease(int x, int y) {}
  // Queues event `event` with detail `param` on the owner's event queue.
  void Report(LPARAM event, WPARAM param);

  HWND owner_ = nullptr;
  RECT rect_{};
  HFONT Font() const { return font_.Get(); }
  // The popup background picture (PNG resource 151), decoded the first time it is asked for: no
  // list or menu draws it, and decoding it as each popup opens held up the owner's window (a few
  // milliseconds each time, tens the first time in a process).
  const SkinImage& Background() const;

 private:
  // The window's side (ui/window_binding.h).
  friend LRESULT CALLBACK WindowThunk<CWndPopup>(HWND, UINT, WPARAM, LPARAM);
  void OnAttached(HWND hwnd) { hwnd_ = hwnd; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnDetached() { hwnd_ = nullptr; }

  // PointerTarget: every press is the popup's; moves while it is held are not.
  bool TakesPress(UINT, int, int) override { return true; }
  void OnPointerPressed(UINT flags, int x, int y) override;
  bool OnPointerDoubleClick(UINT, int, int) override { return true; }
  void OnPointerMove(UINT flags, int x, int y, bool buttonDown) override;
  void OnPointerRelease(UINT flags, int x, int y) override;
  void OnPointerRightRelease(UINT flags, int x, int y) override { OnRightRelease(x, y); }
  void OnPointerLeave(bool buttonDown) override;

  HWND hwnd_ = nullptr;
  int kind_;
  CControlHost* host_ = nullptr;
  UINT id_ = 0;
  UINT_PTR tag_ = 0;
  ScopedFont font_;
  mutable SkinImage background_;
  mutable bool backgroundLoaded_ = false;
  CPointerRouter router_{*this, 50};
};

}  // namespace gm::win
