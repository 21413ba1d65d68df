#pragma once
// The base of every skinned dialog: a borderless dialog (template 152) whose client area is painted
// through an off-screen bitmap, holding windowless controls in 10 drawing layers. It composes the
// pieces of the toolkit, each in its own file: the control layers (ui/control_layers.h), the
// pointer router and its control target, the one root of the window's mouse state (hot, pressed,
// captured control; ui/pointer_router.h, ui/control_pointer.h), the backdrop under the controls
// (ui/backdrop.h) and the event queue with the handler table (ui/event_queue.h). It owns its
// controls and the popups it opened. As the controls' host it queues their events and delivers
// them, after the mouse message that caused them, to its handler table.
#include <array>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/backdrop.h"
#include "ui/control_base.h"
#include "ui/control_host.h"
#include "ui/control_layers.h"
#include "ui/control_pointer.h"
#include "ui/control_table.h"
#include "ui/dialog_window.h"
#include "ui/event_queue.h"
#include "ui/gdi_handles.h"
#include "ui/pointer_router.h"
#include "ui/resource_dib.h"

namespace gm::win {

class CWndPopup;


// A small dialog's frame: its design size and the picture stretched over the whole window.
struct DialogFrame {
  int width = 0;
  int height = 0;
  const wchar_t* picture = nullptr;  // relative to the program folder
};

// Keys a declared dialog does not act on (by default Enter confirms and Escape cancels).
enum DialogKeyRule : unsigned { kIgnoreEnter = 1u << 0, kIgnoreEscape = 1u << 1 };

// One row of a dialog's handler table: what runs when control `id` reports `event`. The handler
// receives the event with its data (the value, the chosen entry, the position of a right click);
// a row whose handler needs nothing of it is written with a handler that takes no argument.
struct EventHandler {
  using Run = std::function<void(const ControlEventRecord&)>;

  EventHandler() = default;
  EventHandler(UINT id, LPARAM event, Run run) : id(id), event(event), run(std::move(run)) {}
  template <typename F>
    requires(std::is_invocable_v<F&> && !std::is_invocable_v<F&, const ControlEventRecord&>)
  EventHandler(UINT id, LPARAM event, F handler)
      : id(id), event(event), run([handler = std::move(handler)](const ControlEventRecord&) mutable { handler(); }) {}

  UINT id = 0;
  LPARAM event = 0;
  Run run;
};

class CDlgBase : public CDialogWindow, public CControlHost {
 public:
  static constexpr int kLayerCount = ui::ControlLayers<CControlBase>::kLayerCount;
  static constexpr int kPopupSlots = 13;
  // The design area every background picture is stretched to.
  static constexpr int kDesignWidth = 1127;
  static constexpr int kDesignHeight = 740;

  // `context` must outlive the dialog.
  explicit CDlgBase(const ui::UiContext& context, HWND parent = nullptr);
  ~CDlgBase() override;

  // Runs the dialog modally on template 152 of the program; returns the EndDialog value.
  INT_PTR DoModal();
  // Creates it modeless (shown once initialised); returns the window or nullptr.
  HWND CreateModelessDialog();

  // Adds a control to a layer (0..9; others go to layer 9); the dialog owns it from now on.
  template <typename T>
  T* AddControl(int layer, std::unique_ptr<T> control) {
    return layers_.Add(layer, std::move(control));
  }
  // The first control with that id, searched through the layers in order.
  CControlBase* GetControl(UINT id) const;
  // The control mouse events at (x, y) go to: the last one in layer order that takes the mouse.
  CControlBase* ControlAt(int x, int y) const;
  CControlBase* HotControl() const { return pointer_.Hot(); }
  CControlBase* PressedControl() const { return pointer_.Pressed(); }
  // Frees every control's images (before the dialog ends, while GDI+ runs).
  void ReleaseControlImages();

  // Window size in pixels (set before the dialog is created).
  void SetWindowSize(int width, int height) { windowSize_ = {width, height}; }
  SIZE WindowSize() const { return windowSize_; }

  // Loads bitmap resource `id` of the program, computes its average colour and shows it over the
  // 1127 × 740 design units: at its own size straight from the resource, otherwise stretched into
  // a memory context at the display scale.
  bool SetBackgroundBitmap(int id);
  COLORREF BackgroundColour() const { return backdrop_.BackgroundColour(); }
  // A backdrop not copied from for this long is let go (a window-sized picture kept for a window
  // that sits unchanged); the next paint draws it again, which takes a few milliseconds.
  static constexpr std::chrono::milliseconds kBackdropKeep = CBackdrop::kKeep;
  // Whether the backdrop is held (from the first paint until it has gone unused for kBackdropKeep).
  bool HoldsBackdrop() const { return backdrop_.Held(); }

  // Opens `popup` in `slot` (closing what the slot held) at `rect` (screen); its events come to the
  // handler table with `id` and `tag`.
  bool OpenPopup(int slot, std::unique_ptr<CWndPopup> popup, const RECT& rect, UINT id, UINT_PTR tag);
  void ClosePopup(int slot);
  CWndPopup* Popup(int slot) const;
  // The popups have lost the activation: each open one reports kEventPopupDismissed and closes.
  // Returns the slots that held an open popup (bit n for slot n). The window calls it itself when
  // it loses the activation, when a mouse button is pressed in it, and when it is hidden or
  // minimised (see WatchPopupDismissal).
  unsigned DismissPopups();
  // Whether the last left-button press in the window closed the popup of `slot`: the click that
  // press begins, on the control that opens that popup, then only closes it.
  bool LastPressClosedPopup(int slot) const {
    return slot >= 0 && slot < kPopupSlots && (pressClosedPopups_ >> slot & 1u) != 0;
  }

  // Paints the whole client area into `dc` (what WM_PAINT copies to the screen).
  void Render(HDC dc);

  // CControlHost
  HWND Window() const override { return Hwnd(); }
  const ui::UiContext& Context() const override { return context_; }
  void QueueEvent(const ControlEventRecord& event) override;

  // Whether the dialog enters itself in the context's open-dialog table while open (secondary
  // dialogs do).
  void SetRegisterAsOpenDialog(bool on) { registerOpen_ = on; }
  // For a window that places, shows, minimises or hides itself in its own initialisation (the main
  // window): shown when the base's part begins rather than once the whole initialisation is done.
  void SetShownAtOnce() { showAtOnce_ = true; }
  // For a window that must never take the activation from the window the person works in (a
  // passing notice): shown without activating it, and a click in it leaves the activation where
  // it is. Set before the window is created.
  void SetNeverActivated() { neverActivated_ = true; }
  bool NeverActivated() const { return neverActivated_; }

  // Declares the dialog: its frame (which sets the window size), the table of its controls
  // (created on layer `spec.layer` when the window opens) and the keys it ignores.
  void Declare(const DialogFrame& frame, std::span<const ui::ControlSpec> controls, unsigned keyRules = 0);
  // The declared frame and control table (empty for a dialog that declares none).
  const DialogFrame& DeclaredFrame() const { return frame_; }
  std::span<const ui::ControlSpec> DeclaredControls() const { return controlSpecs_; }
  // The dialog's handler table; a control event without a row goes to OnControlEvent.
  void SetHandlers(std::vector<EventHandler> handlers) { events_.SetHandlers(std::move(handlers)); }
  // Runs `task` once what is queued now has been handled: after the events being delivered and the
  // messages already posted (a popup's closing among them). A handler that runs a modal dialog
  // after a menu choice uses it, so that the dialog opens only once the menu has gone.
  void RunLater(std::function<void()> task);
  // Sets the label of a text control (or the caption of another control) made from the table.
  void SetControlText(UINT id, const std::wstring& text);
  // The window's own text follows the labels of these text controls, joined by two spaces. A
  // skinned dialog shows no title bar; screen readers (and tests in another process) read what
  // the dialog says from its window text.
  void SetWindowTextFrom(std::vector<UINT> ids) { windowTextIds_ = std::move(ids); }

 protected:
  BOOL OnInitDialog() override;
  // Shows the dialog once it is complete.
  void OnInitDone() override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) final;

  // Paints the client area (the backdrop, then controls). Subclasses draw their frame and texts.
  virtual void DrawWindow(HDC dc, const RECT& client);
  // Paints what lies under the controls and changes only with the layout: the frame picture of a
  // declared dialog, or the background colour and picture. It is drawn once into a picture of the
  // client's size (the backdrop) that every paint copies from, so a paint of a small part does not
  // stretch whole pictures again. A subclass that adds to it calls ForgetBackdrop when what it
  // adds changes.
  virtual void DrawBackdrop(HDC dc, const RECT& client);
  // The backdrop is drawn again at the next paint.
  void ForgetBackdrop() { backdrop_.Forget(); }
  // Paints the painted controls of layers 0..9 that meet `update`.
  virtual void DrawControls(HDC dc, const RECT& update);
  // Creates the subclass's controls inside the client rectangle.
  virtual void CreateControls(const RECT& client);
  // Messages of the subclass; true when handled.
  virtual bool OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }
  // A control event no row of the handler table takes.
  virtual void OnControlEvent(const ControlEventRecord& event) {}
  // The rectangle of a design-unit rectangle at the context's display scale.
  RECT Scaled(const LayoutRect& r) const;
  // Enter (IDOK) and Escape (IDCANCEL): by default release the images and end the dialog.
  // WM_CLOSE always ends the dialog with IDCANCEL.
  virtual void OnOK();
  virtual void OnCancel();
  // Ends the dialog with `result` after releasing the control images.
  void Close(INT_PTR result);
  // Repaints one control, or the whole window for the ids that change the layout.
  void RepaintControl(const CControlBase* control, bool afterClick);

  const ui::UiContext& context_;
  HWND parent_;
  HFONT TitleFont() const { return titleFont_.Get(); }

 private:
  // Closes the popups on the messages that mean they have lost the activation.
  void WatchPopupDismissal(UINT message, WPARAM wParam, LPARAM lParam);
  bool IsOwnPopup(HWND hwnd) const;
  void OnPaint();
  // The backdrop timer: lets the backdrop go once it has not been used for kBackdropKeep.
  void OnBackdropTimer();
  // Sets the backdrop timer to fire after `delay`.
  void ArmBackdropTimer(std::chrono::milliseconds delay);
  void FollowWindowText();
  void DeliverEvents();
  void RunLaterTask();

  ui::ControlLayers<CControlBase> layers_;
  CControlPointer pointer_;
  CPointerRouter router_{pointer_, 1};
  CBackdrop backdrop_;
  SIZE windowSize_{2 * kDesignWidth, 2 * kDesignHeight};
  ScopedFont titleFont_;
  std::array<std::unique_ptr<CWndPopup>, kPopupSlots> popups_;
  unsigned pressClosedPopups_ = 0;  // the slots the last left-button press closed
  bool registerOpen_ = true;
  bool showAtOnce_ = false;
  bool neverActivated_ = false;
  // The declared dialog: frame, controls, key rules and handler table.
  DialogFrame frame_{};
  SkinImage framePicture_;
  std::span<const ui::ControlSpec> controlSpecs_;
  std::vector<std::pair<UINT, std::wstring>> pendingTexts_;
  unsigned keyRules_ = 0;
  std::vector<UINT> windowTextIds_;
  // Control events waiting for delivery, and the handler table they go to.
  ui::EventQueue<ControlEventRecord, EventHandler> events_;
  // The tasks RunLater keeps, each run on its own posted message.
  std::deque<std::function<void()>> laterTasks_;
};

}  // namespace gm::win
