#pragma once
// What the main window's parts reach of the window itself: the controller's host
// (app/main_window_host.h) and the features (app/features/main_feature.h) hold the window as this
// interface, never as the window's class.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace gm {
struct CommandResult;
class DialogTable;
class MainController;
}  // namespace gm
namespace gm::ui {
struct UiContext;
}
namespace gm::win {
class CBattery;
class CControlBase;
class CWndPopup;
}

namespace gm::win {

class MainWindowAccess {
 public:
  // The window: the owner of the dialogs a feature runs.
  virtual HWND Window() const = 0;
  virtual const ui::UiContext& Ui() const = 0;
  virtual CControlBase* Control(UINT id) const = 0;
  // The battery gauge; null before the controls exist.
  virtual CBattery* Battery() const = 0;
  // The open dialogs, as registered by the toolkit.
  virtual const DialogTable& OpenDialogs() const = 0;
  // The controller, or null once the window has shut down.
  virtual MainController* LiveController() = 0;

  // Every value control from the current profile (each repaints only when its look changed).
  virtual void RefreshFromProfile() = 0;
  // Carries out what a command returned: refresh, uploads, notice.
  virtual void CarryOut(const CommandResult& result) = 0;
  // The sections placed again (a header shown or hidden).
  virtual void PlaceSections() = 0;
  // The sensor changed: the lift-off header, the stage bars and the sections follow it.
  virtual void FollowSensor() = 0;
  // The profile operation the profile menu or list chose (timer 60).
  virtual void RunProfileOperation(std::uint8_t opCode, int slot) = 0;

  // The window's popups (ui/dlg_base.h): opens `popup` in `slot` at `rect` (screen), reporting to
  // the window's handler table with `id` and `tag`; closes the popup of a slot; the popup a slot
  // holds (null when none); whether the last press in the window closed the popup of `slot`.
  virtual bool OpenPopup(int slot, std::unique_ptr<CWndPopup> popup, const RECT& rect, UINT id, UINT_PTR tag) = 0;
  virtual void ClosePopup(int slot) = 0;
  virtual CWndPopup* Popup(int slot) const = 0;
  virtual bool LastPressClosedPopup(int slot) const = 0;
  // Runs `task` once what the window has queued now has been handled (a modal dialog a menu's
  // choice asks for opens only once the menu has gone).
  virtual void RunLater(std::function<void()> task) = 0;
  // The open dialogs close, then the main window ends as confirmed, which shuts the program down.
  virtual void ExitProgram() = 0;

 protected:
  ~MainWindowAccess() = default;
};

}  // namespace gm::win
