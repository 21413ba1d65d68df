// The main controller's link monitoring: the start mode, the scans and what the window shows of
// them, the status report, device arrival and removal, the online hint and the battery gauge.
#include "app/main_controller.h"

#include "app/main_controller_timing.h"
#include "settings/app_config.h"
#include "settings/language_indexes.h"
#include "settings/number_text.h"

namespace gm {

using namespace controller_timing;

namespace {

int StatusPictureOf(LinkKind link) {
  switch (link) {
    case LinkKind::Wired: return kControlStatusWired;
    case LinkKind::Ble: return kControlStatusBle;
    case LinkKind::Wireless: return kControlStatusWireless;
  }
  return kControlStatusWired;
}

}  // namespace

// ---- start ----

void MainController::Start() {
  ApplyStartMode();
  RefreshAndStartDevices();
  StartPeriodicTimers();
}

// "NeedPassword" 1 (the default) starts minimised; any non-zero value starts with the window
// meant to be hidden until the mouse answers the status report; 0 starts shown and online.
void MainController::ApplyStartMode() {
  const std::int32_t needPassword = ParseLong(AppConfigValue(state_.config, kNeedPassword), 10);
  if (needPassword == 1) host_.Minimise();
  windowShown_ = needPassword == 0;
  session_.Status().MouseOnline = needPassword == 0;
}

void MainController::RefreshAndStartDevices() {
  host_.RefreshFromProfile();
  InitDeviceLinks();
  // The first upload sends only what is edited from now on.
  PostPriming(state_.CurrentRecord());
  session_.Links().ScanDevices();
  RefreshIfReconnected();
}

void MainController::StartPeriodicTimers() { host_.StartTimer(kTimerOnlineHint, kOnlineHintAtStartMs); }

void MainController::InitDeviceLinks() {
  session_.Links().CloseAll();
  markedDisconnected_ = true;
  host_.RegisterDeviceNotifications();
}

void MainController::RefreshIfReconnected() {
  if (session_.Links().AnyLinkPresent() && markedDisconnected_) {
    markedDisconnected_ = false;
    host_.RefreshFromProfile();
  }
}

// ---- scans and status ----

void MainController::RunScanWindowSteps() {
  DeviceLinks& links = session_.Links();
  if (links.AnyLinkPresent()) {
    host_.StartTimer(kTimerBattery, kBatteryPeriodMs);
    const LinkKind active = *links.ActiveLink();
    ShowActiveLinkPicture();
    if (!links.State(active).wasPresent) ReadStatusReport();
    if (active == LinkKind::Wired || active == LinkKind::Wireless) host_.SetControlEnabled(kControlRateHeader, true);
    host_.InvalidateControl(kControlStatusWired);
    host_.StartTimer(kTimerOnlineHint, kOnlineHintAfterScanMs);
  } else {
    for (LinkKind link : kAllLinks) host_.SetControlVisible(StatusPictureOf(link), false);
    host_.InvalidateControl(kControlStatusWired);
  }
  const LinkState& ble = links.State(LinkKind::Ble);
  if (ble.wasPresent && !ble.present) host_.StartTimer(kTimerBleRescan, kBleRescanMs);
}

void MainController::ShowActiveLinkPicture() {
  const LinkKind active = *session_.Links().ActiveLink();
  for (LinkKind link : kAllLinks) host_.SetControlVisible(StatusPictureOf(link), link == active);
}

// The status report is a job of the device thread, queued behind any job in flight. While a
// firmware update holds the link (the scan of its restart runs inside it) the read is left to the
// visibility timer, so that it follows the update's last report instead of its restart's scan.
void MainController::ReadStatusReport() {
  if (StatusReadMustWait()) {
    DeferStatusRead();
    return;
  }
  ReadStatus([this](const StatusAnswer& answer) { AnswerStatusReport(answer); });
}

bool MainController::StatusReadMustWait() { return firmwareJobsInFlight_ > 0; }

// A valid answer shows a window that is meant to be hidden; a window that an earlier answer
// showed is minimised again when the mouse has gone offline. Anything else changes nothing.
void MainController::AnswerStatusReport(const StatusAnswer& answer) {
  if (!answer.valid) return;
  if (!windowShown_) {
    shownByStatusReport_ = true;
    windowShown_ = true;
    host_.ShowInForeground();
  } else if (!MouseOnline() && shownByStatusReport_) {
    shownByStatusReport_ = false;
    host_.Minimise();
  }
}

void MainController::DeferStatusRead() {
  statusReadDeferred_ = true;
  host_.StartTimer(kTimerVisibility, kStatusRetryMs);
}

void MainController::OnWindowShownBySystem() {
  if (!windowShown_) host_.Hide();
}

void MainController::OnShowRequest() {
  if (windowShown_ && MouseOnline()) {
    host_.ShowInForeground();
  } else {
    ReadStatusReport();
  }
}

void MainController::OnDeviceChange(std::uint32_t event) {
  const bool arrival = event == static_cast<std::uint32_t>(DeviceEvent::kArrival);
  const bool removal = event == static_cast<std::uint32_t>(DeviceEvent::kRemoveComplete);
  if ((arrival || removal) && DeviceJobsInFlight() && firmwareJobsInFlight_ == 0) {
    // The scan closes and opens the handles the job uses: it waits for the job's result. A
    // removal stops the job between two reports, so the wait is short. A firmware update instead
    // needs the scan (its mouse restarts and comes back with new handles): the scan runs at once,
    // between two of its reports (the handle lock).
    deferredDeviceEvents_.push_back(event);
    if (removal) gate_.Stop();
    return;
  }
  DeviceLinks& links = session_.Links();
  if (event == static_cast<std::uint32_t>(DeviceEvent::kArrival)) {
    if (ScanForDeviceChange(event).scanned) {
      RefreshIfReconnected();
      host_.RefreshFromProfile();
    }
  } else if (event == static_cast<std::uint32_t>(DeviceEvent::kRemoveComplete)) {
    // Only the removal of the mouse's last link ends the program: while no link was attached (the
    // program waits for the mouse) the removal of some other device must not end it.
    const bool hadLink = links.AnyLinkPresent();
    const DeviceChangeResult result = ScanForDeviceChange(event);
    if (result.lastLinkGone && hadLink) EndForLastLink();
  }
}

DeviceChangeResult MainController::ScanForDeviceChange(std::uint32_t event) {
  const std::lock_guard lock(firmwareHandles_);
  return session_.Links().OnDeviceChange(event);
}

void MainController::EndForLastLink() {
  markedDisconnected_ = true;
  windowShown_ = false;
  host_.Hide();
  host_.CloseOpenDialogs();
  host_.Quit();
}

bool MainController::HandleOpen(LinkKind link) {
  return session_.Links().ControlHandle(link) != kNoHandle;
}

void MainController::UpdateOnlineHint() {
  const bool wiredOrBle = HandleOpen(LinkKind::Wired) || HandleOpen(LinkKind::Ble);
  if (!wiredOrBle && !HandleOpen(LinkKind::Wireless)) {
    host_.ShowTopmostNotice(kTextNoMouseFound);
    return;
  }
  const OnlineHint wanted = wiredOrBle || MouseOnline() ? OnlineHint::kHidden : OnlineHint::kShown;
  if (wanted == onlineHint_) return;
  onlineHint_ = wanted;
  host_.SetControlVisible(kControlOfflineHint, wanted == OnlineHint::kShown);
  host_.InvalidateControl(kControlOfflineHint);
}

// The gauge's animation runs 25, 50, 75, 100, 25, ...; a level above 100 is shown as 0.
void MainController::UpdateBattery() {
  DeviceStatus& status = session_.Status();
  if (status.BatteryLevel > 100) status.BatteryLevel = 0;
  batteryAnimationLevel_ += 25;
  if (batteryAnimationLevel_ > 100) batteryAnimationLevel_ = 25;
  host_.SetBattery(batteryAnimationLevel_, status.BatteryLevel, status.ChargeState);
  host_.InvalidateControl(kControlBattery);
}

}  // namespace gm
