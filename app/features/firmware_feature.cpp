#include "app/features/firmware_feature.h"

#include <algorithm>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_controller.h"
#include "app/main_ids.h"
#include "app/window_host.h"
#include "dialogs/check_fw_dlg.h"
#include "dialogs/paring_dlg.h"
#include "settings/language_indexes.h"
#include "dialogs/dialog_messages.h"

namespace gm::win {

void FirmwareFeature::AddHandlers(std::vector<EventHandler>& rows) {
  rows.push_back({kControlPairing, kEventClicked, [this] { OnPairing(); }});
  rows.push_back({kControlFirmwareUpdate, kEventClicked, [this] { OnFirmwareUpdate(); }});
}

bool FirmwareFeature::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result) {
  switch (message) {
    case msg::kPairingRequested:
      result = OnPairingRequested();
      return true;
    case msg::kFirmwareUpdated:
      OnFirmwareUpdated();
      result = 0;
      return true;
    default:
      return false;
  }
}

void FirmwareFeature::OnPairing() {
  const UINT tickMs = std::max<UINT>(1, CParingDlg::kTickMs / static_cast<UINT>(firmwareClock_.Factor()));
  MainController& controller = context_.controller;
  CParingDlg dialog(context_.ui, context_.window.Window(), [&controller] { return controller.MouseOnline(); }, tickMs);
  dialog.DoModal();
}

// The report goes out as a device job, behind any job in flight; refused only once the device
// thread has stopped.
LRESULT FirmwareFeature::OnPairingRequested() {
  return context_.controller.Commands().RequestPairing({}) ? msg::kPairingReportSent : msg::kPairingLinkBusy;
}

// Without the cable the firmware cannot be updated. With it, the skip bytes come from a fresh
// status report of the wired link (another link's report does not carry them). While a device job
// is in flight (an upload or a reset still talking to the mouse) the update is refused as it is
// when another run holds the link.
void FirmwareFeature::OnFirmwareUpdate() {
  MainController& controller = context_.controller;
  const DeviceLinks& links = controller.Session().Links();
  if (controller.DeviceJobsInFlight()) {
    context_.host.ShowModalNotice(kTextFirmwareBusy);
    return;
  }
  if (!links.State(LinkKind::Wired).present) {
    context_.host.ShowModalNotice(kTextFirmwareNeedsCable);
    return;
  }
  DeviceFirmwareFacts facts;
  facts.wiredVersionNumber = links.WiredVersionNumber();
  // The status report is read on the device thread; the dialog opens with its answer.
  controller.Commands().ReadStatus([this, facts](const StatusAnswer& status) mutable {
    if (status.valid && status.link == LinkKind::Wired) {
      facts.firmwareSkipA = status.firmwareSkipA;
      facts.firmwareSkipB = status.firmwareSkipB;
    }
    CCheckFWDlg dialog(context_.ui, context_.window.Window(), {context_.controller.Commands(), firmwareClock_}, facts);
    dialog.DoModal();
  });
}

void FirmwareFeature::OnFirmwareUpdated() {
  const bool wiredOpen = context_.controller.Session().Links().ControlHandle(LinkKind::Wired) != kNoHandle;
  const ProfileRecord before = context_.state.CurrentRecord();
  context_.controller.CarryOutResetPlan(gm::OnFirmwareUpdated(context_.state, wiredOpen), before);
}

}  // namespace gm::win
