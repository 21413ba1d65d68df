#include "app/main_controller.h"

#include "app/main_controller_timing.h"
#include "device/firmware_update_job.h"
#include "settings/language_indexes.h"
#include "settings/settings_store.h"

namespace gm {

using namespace controller_timing;


MainController::MainController(HidApi& hid, Clock& clock, WindowHost& host, AppState& state)
    : host_(host), state_(state), gate_(hid, clock), session_(gate_, gate_, *this, state, state.library), jobs_(*this) {}

MainController::~MainController() {
  jobs_.Stop();
  session_.Shutdown();
}

bool MainController::MouseOnline() { return session_.Status().MouseOnline; }

// ---- timers ----

// Every exchange of the window is a device job, so the link is held exactly while one is in flight.
bool MainController::LinkHeld() { return DeviceJobsInFlight(); }

// A timer that would talk to the mouse or write the settings may fire while device jobs are in
// flight (a firmware update runs for minutes while the window keeps answering). While the link is
// held it does nothing but start again `retryMs` later: the dirty flags and SavePending stay as
// they are, so the edits go out and reach the disk once the link is free.
bool MainController::DeferWhileLinkHeld(unsigned id, unsigned retryMs) {
  if (!LinkHeld()) return false;
  host_.StartTimer(id, retryMs);
  return true;
}

void MainController::OnTimer(unsigned id) {
  switch (id) {
    case kTimerAssignmentRejected:
      host_.StopTimer(id);
      host_.ShowModalNotice(kTextLeftButtonRequired);
      break;
    case kTimerUpload:
      if (DeferWhileLinkHeld(id, kUploadDelayMs)) break;
      host_.StopTimer(id);
      RunUpload();
      break;
    case kTimerUploadRetry:
      if (DeferWhileLinkHeld(id, kUploadDelayMs)) break;
      host_.StopTimer(id);
      if (session_.Upload().Dirty().Any()) RunUpload(UploadKind::kRetry);
      break;
    case kTimerVisibility:
      if (!windowShown_) host_.Hide();
      if (statusReadDeferred_ && !StatusReadMustWait()) {
        statusReadDeferred_ = false;
        if (session_.Links().AnyLinkPresent()) ReadStatusReport();
      }
      // It runs only while a status report waits for the link (reading it may have put it off
      // again).
      if (!statusReadDeferred_) host_.StopTimer(id);
      break;
    case kTimerProfileOperation:
      host_.StopTimer(id);
      host_.CarryOutProfileOperation(profileOpCode_, profileOpSlot_);
      break;
    case kTimerSave:
      if (DeferWhileLinkHeld(id, kHeldLinkRetryMs)) break;
      host_.StopTimer(id);
      savePending_ = false;
      SaveAllSettings();
      break;
    case kTimerOnlineHint:
      host_.StopTimer(id);
      UpdateOnlineHint();
      break;
    case kTimerBattery:
      if (windowShown_) UpdateBattery();
      break;
    case kTimerBleRescan:
      if (DeferWhileLinkHeld(id, kHeldLinkRetryMs)) break;
      host_.StopTimer(id);
      // The receiver counts as newly attached, so the scan reads the status report again.
      session_.Links().MutableState(LinkKind::Wireless).wasPresent = false;
      session_.Links().ScanDevices();
      break;
    default:
      break;
  }
}

// ---- one-shot follow-ups ----

void MainController::ScheduleProfileOperation(std::uint8_t opCode, int slot) {
  profileOpCode_ = opCode;
  profileOpSlot_ = slot;
  host_.StartTimer(kTimerProfileOperation, kOneShotShortMs);
}

void MainController::ScheduleAssignmentRejectedNotice() {
  host_.StartTimer(kTimerAssignmentRejected, kOneShotShortMs);
}

// ---- device jobs ----

bool MainController::PostJob(DeviceJob job) {
  if (shutDown_ || !jobs_.Post(std::move(job))) return false;
  ++jobsInFlight_;
  return true;
}

// The pairing report goes out on the device thread like every other exchange; a job in flight
// (an upload, a reset) runs first, and the report follows it.
bool MainController::RequestPairing(std::function<void(bool sent)> answered) {
  return PostJob([this, answered = std::move(answered)]() -> JobFinish {
    const bool sent = session_.GetTransport().SendPairingRequest();
    return [answered, sent] {
      if (answered) answered(sent);
    };
  });
}

// The report is read under the handle lock: a firmware update's restart may still be scanned at
// once until the update's result is back on the UI thread.
bool MainController::ReadStatus(std::function<void(const StatusAnswer&)> answered) {
  return PostJob([this, answered = std::move(answered)]() -> JobFinish {
    StatusAnswer answer;
    {
      const std::lock_guard lock(firmwareHandles_);
      answer = session_.GetTransport().ReadStatusReport();
    }
    return [this, answered, answer] {
      if (answer.valid) session_.Status().MouseOnline = answer.online;
      if (answered) answered(answer);
    };
  });
}

bool MainController::StartFirmwareUpdate(std::shared_ptr<FirmwareUpdateRequest> request,
                                         std::function<void(FirmwareResult)> finished) {
  if (!request || !request->relay) return false;
  const bool posted = PostJob([this, request, finished = std::move(finished)]() -> JobFinish {
    const FirmwareResult result = RunFirmwareUpdateJob(gate_, session_.Links(), gate_, session_.GetTransport().Busy(),
                                                       firmwareHandles_, *request);
    return [this, finished, result] {
      if (firmwareJobsInFlight_ > 0) --firmwareJobsInFlight_;
      if (finished) finished(result);
    };
  });
  if (posted) ++firmwareJobsInFlight_;
  return posted;
}

void MainController::PostJobResult(JobFinish finish) { host_.PostJobResult(std::move(finish)); }

void MainController::OnJobResult(const JobFinish& finish) {
  if (jobsInFlight_ > 0) --jobsInFlight_;
  if (shutDown_) return;
  if (finish) finish();
  if (DeviceJobsInFlight()) return;
  // The device thread is idle: the gate opens again and the device changes met meanwhile are
  // carried out, in the order they came.
  gate_.Resume();
  std::vector<std::uint32_t> events;
  events.swap(deferredDeviceEvents_);
  for (std::uint32_t event : events) OnDeviceChange(event);
}

// ---- input reports ----

void MainController::PostInputReport(LinkKind link, const InputReportBytes& report) {
  host_.PostInputReport(link, report);
}

void MainController::OnInputReport(LinkKind link, const InputReportBytes& report) {
  if (shutDown_) return;
  session_.HandleInputReport(link, report, onlineHint_ == OnlineHint::kShown, *this);
}

void MainController::StartOnlineIndicatorTimer() { host_.StartTimer(kTimerOnlineHint, kOnlineHintFromWorkerMs); }

void MainController::OpenUrl(const std::wstring& url) { host_.OpenUrl(url); }

void MainController::MarkSavePending() { savePending_ = true; }

void MainController::ShowStageDisplay() { host_.ShowStageDisplay(); }

// The fold has already given every profile the new sensor's DPI stages and stored the sensor in
// the configuration; all of it goes to disk at once.
void MainController::SensorAdopted(std::uint16_t) {
  SaveAllSettings();
  host_.SensorChanged();
}

// ---- shutdown ----

void MainController::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  // The running job ends as it would (the mouse is not left with half an upload); the queued ones
  // are dropped, their edits saved below with the rest.
  jobs_.Stop();
  // Edits not yet uploaded (their 20 ms have not passed, no usable link took them, or their job
  // was dropped or had no result yet) are part of the model too: they are saved with the rest
  // instead of being lost with the program.
  if (savePending_ || session_.Upload().Dirty().Any() || DeviceJobsInFlight()) {
    host_.StopTimer(kTimerSave);
    host_.StopTimer(kTimerUpload);
    savePending_ = false;
    SaveAllSettings();
  }
  session_.Shutdown();
}

}  // namespace gm
