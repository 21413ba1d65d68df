// The main controller's upload pipeline: an edit marks its group and starts the 20 ms upload timer;
// the upload goes to the device thread as a job and its outcome comes back to the window (progress,
// the one retry, the save timer); the macro manager's open and close; the saves.
#include "app/main_controller.h"

#include "app/main_controller_timing.h"
#include "macro/macro_editor.h"
#include "settings/language_indexes.h"
#include "settings/settings_store.h"

namespace gm {

using namespace controller_timing;

// ---- uploads and saves ----

void MainController::ScheduleUpload(DirtyGroup group) {
  DirtyFlags& dirty = session_.Upload().Dirty();
  switch (group) {
    case DirtyGroup::kKeyMap: dirty.KeyMapDirty = true; break;
    case DirtyGroup::kDeviceSettings: dirty.DeviceSettingsDirty = true; break;
    case DirtyGroup::kPower: dirty.PowerDirty = true; break;
    case DirtyGroup::kSensor: dirty.SensorDirty = true; break;
  }
  host_.StartTimer(kTimerUpload, kUploadDelayMs);
}

// While the manager is open its library is half edited: the resolutions of that time (the priming
// after a setting changed on the mouse, an upload) leave the macro buttons as they are, so that
// neither the buttons nor the shadows take a macro the user is still editing.
void MainController::MacroManagerOpening() { session_.Mapping().HoldButtonMacros(true); }

// The buttons take their library macros again at the next resolution, whatever was resolved while
// the manager was open; the mark stays until a resolution has carried it out. The upload is
// posted at once; a job still in flight runs first (the device thread takes its jobs in order).
bool MainController::MacroManagerClosed() {
  MappingUpload& mapping = session_.Mapping();
  mapping.HoldButtonMacros(false);
  mapping.SetRefreshButtonMacros(true);
  if (!AnyButtonHoldsMacro(state_.CurrentRecord())) return false;
  session_.Upload().Dirty().KeyMapDirty = true;
  host_.StopTimer(kTimerUpload);
  RunUpload();
  return true;
}

// The upload as a job of the device thread. Here, on the UI thread: the macro buttons of the
// real record are resolved against the library, and the job takes a copy of the record and the
// dirty groups (cleared here, so edits made while it runs mark them anew). A hidden window
// uploads nothing and keeps its flags. Any upload carries the groups a retry waits for, so the
// retry timer stops.
void MainController::RunUpload(UploadKind kind) {
  if (!WindowShown()) return;
  host_.StopTimer(kTimerUploadRetry);
  ProfileRecord& record = state_.CurrentRecord();
  session_.Mapping().ResolveMacroSlots(record);
  DirtyFlags& dirty = session_.Upload().Dirty();
  UploadJobInput input{record, dirty, MouseOnline(), state_.sensor};
  const DirtyFlags taken = dirty;
  dirty = DirtyFlags{};
  const bool posted = PostJob([this, kind, input = std::move(input)]() mutable -> JobFinish {
    const UploadJobOutcome outcome = RunUploadJob(session_.GetTransport(), session_.Mapping(), input, gate_);
    return [this, outcome, kind] { FinishUpload(outcome, kind); };
  });
  if (!posted) MarkDirty(taken);
}

// The window's part of the upload, once the job is done. A link held by another run (the firmware
// update) refused the upload: the groups are marked again and the timer runs again. A job stopped
// part-way (a device went away) has forgotten the shadows: its groups go out whole with the next
// upload, after the scan it made wait. Commands the mouse never acknowledged stay marked: an upload
// tries them again once, a second later; after that retry they wait for the next upload.
void MainController::FinishUpload(const UploadJobOutcome& outcome, UploadKind kind) {
  switch (outcome.result) {
    case UploadResult::kNotShown: return;
    case UploadResult::kNoLink:
      MarkDirty(outcome.dirty);
      ShowNoLinkNotice();
      return;
    case UploadResult::kBusy:
      MarkDirty(outcome.dirty);
      host_.StartTimer(kTimerUpload, kUploadDelayMs);
      return;
    case UploadResult::kDone: break;
  }
  if (outcome.stopped) {
    MarkDirty(outcome.dirty);
    host_.StartTimer(kTimerUpload, kUploadDelayMs);
    RestartSaveTimer();
    return;
  }
  if (outcome.pending.Any()) {
    MarkDirty(outcome.pending);
    if (kind == UploadKind::kFirst) host_.StartTimer(kTimerUploadRetry, kUploadRetryMs);
  }
  if (outcome.somethingSent) ShowSendProgress();
  RestartSaveTimer();
  Refresh();
}

void MainController::MarkDirty(const DirtyFlags& taken) {
  DirtyFlags& dirty = session_.Upload().Dirty();
  dirty.KeyMapDirty |= taken.KeyMapDirty;
  dirty.DeviceSettingsDirty |= taken.DeviceSettingsDirty;
  dirty.PowerDirty |= taken.PowerDirty;
  dirty.SensorDirty |= taken.SensorDirty;
}

bool MainController::SaveAllSettings() {
  const bool config = SaveCurrentProfile(state_);
  const bool profiles = SaveAllProfiles(state_);
  const bool saved = config && profiles;
  if (saved) {
    saveFailureTold_ = false;
  } else if (!shutDown_) {
    // Kept in the model and tried again; one notice for a run of failures, not one per retry.
    RestartSaveTimer();
    if (!saveFailureTold_) host_.ShowTopmostNotice(kTextSettingsNotSaved);
    saveFailureTold_ = true;
  }
  return saved;
}

void MainController::ShowNoLinkNotice() { host_.ShowTopmostNotice(kTextMouseNotReachable); }

void MainController::ShowSendProgress() { host_.ShowProgress(kTextApplying); }

void MainController::RestartSaveTimer() {
  host_.StopTimer(kTimerSave);
  host_.StartTimer(kTimerSave, kSaveDelayMs);
  savePending_ = true;
}

void MainController::Refresh() { host_.RefreshFromProfile(); }

}  // namespace gm
