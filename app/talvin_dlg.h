#pragma once
// The main window: a borderless dialog of class "GamingMouse_ORV" that lives for the whole process.
// It runs the start-up sequence, owns the device backend and the main controller, and routes
// messages to the controller; every decision is the controller's. Its parts, each in its own file:
//   app/main_window_host.*   what the controller asks of the window (CMainWindowHost)
//   app/main_sections.*      the collapsible sections of the right-hand column (MainSections)
//   app/main_painter.*       the frames and the mouse-picture mark (MainPainter)
//   app/main_window_controls.*  the controls made from the layout table and typed pointers to
//                            the ones the window sets (MainControls)
//   app/features/*           the features, one per area: each adds its {control, event, handler}
//                            rows and answers its messages (app/features/main_feature.h)
//   app/value_bindings.*     the value controls' rows {control, read, write}
//   app/features/window_menus.*  the menus' popup slots and places, shared by the features
//   app/main_window_features.cpp  the features made, and the window's table of {control, event, handler}
//   app/main_window_refresh.cpp   the controls from the current profile
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assign/assignment_rules.h"
#include "ui/geometry_types.h"

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_controller.h"
#include "app/main_layout.h"
#include "app/main_painter.h"
#include "app/main_sections.h"
#include "app/main_values.h"
#include "app/main_window_controls.h"
#include "app/features/main_feature.h"
#include "app/main_window_access.h"
#include "app/main_window_host.h"
#include "app/profile_commands.h"
#include "app/talvin_app.h"
#include "app/scaled_clock.h"
#include "device/clock.h"
#include "device/hid_api.h"
#include "settings/damaged_files.h"
#include "ui/dlg_base.h"
#include "ui/ui_context.h"

namespace gm::sim {
class SimMouse;
class SimBootloader;
struct MouseSpec;
}
class CDemoPanel;

namespace gm::win {
class ProfilesFeature;
}

class CTalvinDlg : public gm::win::CDlgBase, private gm::win::MainWindowAccess {
 public:
  CTalvinDlg(HINSTANCE instance, gm::DeviceBackend backend);
  ~CTalvinDlg() override;

 protected:
  BOOL OnInitDialog() override;
  bool OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void CreateControls(const RECT& client) override;
  // The backdrop adds the frames of the left column's boxes and of the open sections.
  void DrawWindow(HDC dc, const RECT& client) override;
  void DrawBackdrop(HDC dc, const RECT& client) override;
  void DrawControls(HDC dc, const RECT& update) override;
  // Enter and Escape do not end the main window: only the exit button, the icon menu and WM_CLOSE do.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  // The start-up sequence, in the order OnInitDialog runs it.
  void EstablishWorkingFolders();
  void EstablishDisplayScale();
  void LoadLanguage();
  void LoadMacroLibrary();
  void LoadConfigurationAndProfiles();
  void BuildSensorTables();
  void RemoveTitleBarAndSize();
  void CreateControlsAndPlaceSections();
  void SetWindowIcons();
  void PlaceAndShowWindow();
  void ApplyStartupVisibility();
  void RefreshAndStartDevices();
  void LoadWindowBackground();
  void StartPeriodicTimers();
  // The toolkit's context from the program's settings (folders, scales, font, texts, open dialogs).
  void MakeUiContext();
  // The settings files start-up refused and kept as <name>.damaged, named once start-up is done.
  gm::KeptDamagedFiles keptAtStartup_;
  void TellKeptDamagedFiles();

  // The end: saving, workers and handles, in the order the destruction runs them.
  void ShutDown();

  // gm::win::MainWindowAccess: what the controller's host and the features reach of the window.
  HWND Window() const override { return Hwnd(); }
  const gm::ui::UiContext& Ui() const override { return uiContext_; }
  gm::win::CControlBase* Control(UINT id) const override { return GetControl(id); }
  gm::win::CBattery* Battery() const override { return controls_ ? controls_->battery : nullptr; }
  const gm::DialogTable& OpenDialogs() const override { return openDialogs_; }
  gm::MainController* LiveController() override { return shutDown_ ? nullptr : controller_.get(); }
  void PlaceSections() override { ApplySectionLayout(); }
  void RunProfileOperation(std::uint8_t opCode, int slot) override;
  bool OpenPopup(int slot, std::unique_ptr<gm::win::CWndPopup> popup, const RECT& rect, UINT id,
                 UINT_PTR tag) override;
  void ClosePopup(int slot) override { CDlgBase::ClosePopup(slot); }
  gm::win::CWndPopup* Popup(int slot) const override { return CDlgBase::Popup(slot); }
  bool LastPressClosedPopup(int slot) const override { return CDlgBase::LastPressClosedPopup(slot); }
  void RunLater(std::function<void()> task) override { CDlgBase::RunLater(std::move(task)); }

  // The features, made once the controller exists; their rows and the window's own make the
  // window's handler table (main_window_features.cpp).
  void MakeFeatures();
  std::vector<gm::win::EventHandler> CommandTable();
  std::vector<std::unique_ptr<gm::win::MainFeature>> features_;
  void OnSectionHeaderClicked(gm::Section section);

  gm::win::ProfilesFeature* profiles_ = nullptr;  // one of features_: timer 60 runs its operations

  // The sections placed for the current sensor.
  void ApplySectionLayout();
  // Every value control from the current profile through its binding row; the controls whose
  // look changed have invalidated themselves (main_window_refresh.cpp).
  void RefreshFromProfile() override;
  // Carries out what a command returned: refresh, schedule uploads, notice.
  void CarryOut(const gm::CommandResult& result) override;

  // The exit button and the icon menu's exit item: the open dialogs close, then the main dialog
  // ends as confirmed, which shuts the program down.
  void ExitProgram() override;

  // ---- firmware update and pairing (app/features/firmware_feature.*; the demo's backend,
  // app/demo_backend.*) ----
  // The clock the firmware update and the pairing ticks run on: real time, or faster in the demo
  // when GM_DEMO_TIME_SCALE asks for it. The demo's bootloader waits on it too, so it is made
  // before the backend and goes after it.
  gm::ScaledClock firmwareClock_;
  std::unique_ptr<gm::sim::SimMouse> demoMouse_;  // owned here, before the backend that wraps it
  gm::sim::SimBootloader* demoBootloader_ = nullptr;  // the demo's backend (owned by hid_)

  // The sensor decides the lift-off header and the stage bars' level count.
  void FollowSensor() override;
  // The mark follows the key combo under the pointer.
  void UpdateMouseMark();

  // What the toolkit's windows read (filled once by MakeUiContext) and the open dialogs.
  gm::DialogTable openDialogs_;
  gm::ui::UiContext uiContext_;

  HINSTANCE instance_;
  gm::DeviceBackend backend_;
  HICON icon_ = nullptr;  // shared resource icon, not destroyed
  int screenWidth_ = 0;
  int screenHeight_ = 0;

  // The application state: filled by the start-up steps, read and edited by the window, the
  // controller and everything they call. Made before the controller, which keeps a reference.
  std::unique_ptr<gm::AppState> state_ = std::make_unique<gm::AppState>();

  // What the controller asks of the window; made before the controller, which keeps a reference.
  CMainWindowHost host_{static_cast<gm::win::MainWindowAccess&>(*this)};
  // Device link: the backend, the clock of its waits and the controller that owns the session.
  std::unique_ptr<gm::HidApi> hid_;
  gm::sim::SimMouse* simMouse_ = nullptr;  // the demo's simulated mouse (demoMouse_)
  gm::SystemClock clock_;
  std::unique_ptr<gm::MainController> controller_;
  bool shutDown_ = false;

  // The controls the window sets, found once they are created (empty before, or when the layout
  // table and the controls disagree).
  std::optional<gm::win::MainControls> controls_;
  gm::win::MainSections sections_;
  gm::win::MainPainter painter_;
  gm::win::MainSelection selection_;
  // Whether the report-rate choice was available at the last refresh (none before the first).
  std::optional<bool> rateChoiceShown_;
  // The sections as the backdrop's frames show them.
  std::array<gm::SectionPlacement, gm::kSectionCount> backdropSections_{};

  std::unique_ptr<CDemoPanel> demoPanel_;
};
