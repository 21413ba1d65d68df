#include "app/features/window_feature.h"
// After <windows.h>, which the feature header brings.
#include <shellapi.h>

#include <string>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_controller.h"
#include "app/main_window_controls.h"
#include "app/window_host.h"
#include "dialogs/firmware_reset_dlg.h"
#include "update/update_server.h"
#include "dialogs/update_command.h"
#include "update/win32/wininet_source.h"

namespace gm::win {

void WindowFeature::AddHandlers(std::vector<EventHandler>& rows) {
  rows.push_back({kControlExit, kEventClicked, [this] { context_.window.ExitProgram(); }});
  rows.push_back({kControlMinimise, kEventClicked, [this] { context_.host.Hide(); }});
  rows.push_back({kControlWebLink, kEventClicked,
                  [this] { context_.host.OpenUrl(std::wstring(L"https://") + kMakerWebAddress); }});
  rows.push_back({kControlDesktopButton, kEventClicked, [this] { OnDesktopMouseSettings(); }});
  rows.push_back({kControlFactoryReset, kEventClicked, [this] { OnFactoryReset(); }});
  rows.push_back({kControlSoftwareUpdate, kEventClicked, [this] { OnSoftwareUpdate(); }});
}

// The system's mouse settings on their pointer-options page.
void WindowFeature::OnDesktopMouseSettings() {
  ShellExecuteW(context_.window.Window(), nullptr, L"rundll32.exe", L"shell32.dll,Control_RunDLL main.cpl,,2", nullptr,
                SW_RESTORE);
}

// The confirmed reset, step by step as the plan lists them (the controller runs the mouse's steps
// on the device thread).
void WindowFeature::OnFactoryReset() {
  MainController& controller = context_.controller;
  const DeviceLinks& links = controller.Session().Links();
  const bool wiredOrBleOpen =
      links.ControlHandle(LinkKind::Wired) != kNoHandle || links.ControlHandle(LinkKind::Ble) != kNoHandle;
  const CommandResult result = OnFactoryResetClicked(controller.MouseOnline(), wiredOrBleOpen);
  if (result.notice) context_.host.ShowTopmostNotice(*result.notice);
  if (result.open != MainDialog::kResetConfirm) return;
  CFirmwareResetDlg confirm(context_.ui);
  if (confirm.DoModal() != IDOK) return;
  const ProfileRecord before = context_.state.CurrentRecord();
  controller.CarryOutResetPlan(OnFactoryResetConfirmed(context_.state), before);
}

// The version check against the update server; a started installer ends the program.
void WindowFeature::OnSoftwareUpdate() {
  WinInetSource source;
  if (RunUpdateCommand(context_.ui, context_.window.Window(), source, DefaultUpdateServer(),
                       context_.state.env.dataFolder))
    context_.window.ExitProgram();
}

}  // namespace gm::win
