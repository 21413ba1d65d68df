#pragma once
// The main controller: which link is in use and the battery state, when the window is visible,
// every edit turned into a deferred upload (20 ms) and a deferred save (10 s), the reactions to
// device arrival and removal, the answers to show requests and the shutdown order. It owns the
// device session, and through it the one transport, upload and mapping steps; the window it drives
// is reached only through WindowHost.
//
// Threads: the controller runs on the UI thread; two kinds of threads work for it.
// - The device workers call only PostInputReport (via the host, which hands each report back
//   through OnInputReport on the UI thread), so the model is never touched from a worker.
// - The device thread (device/device_jobs.h) runs every exchange with the mouse: the
//   configuration upload with its button mapping and macros (the 20 ms timer, the manager's close,
//   the profile switch's upload), the priming of the shadows (at start-up and after a setting
//   changed on the mouse), the status report (at a scan that finds a new link, at a show request,
//   from the visibility timer), the factory reset with the priming and zeroing that follow it
//   (app/main_controller_reset.cpp, device/reset_job.h), and what the dialogs ask through
//   DeviceCommands: the pairing request, the status read and the firmware update. A job takes
//   copies of what it sends; its finish comes back through the host (PostJobResult) and is carried
//   out by OnJobResult on the UI thread (progress, save timer, refresh, notices, showing the
//   window, the dialog's answer). The UI thread never touches the transport.
//
// Who touches what while a job is in flight (posted and its result not yet handled):
// - the report slots and shadows: the device thread's alone, one job after the other;
// - the status report: queued behind the jobs in flight, except while a firmware update is in
//   flight: then it is left to the visibility timer, which posts it once the update is done;
// - the device links: read by the job; a device change arriving meanwhile is kept and carried
//   out once the last result has arrived (a removal also stops the gate, device/device_stop_gate.h,
//   so the running job ends between two reports); the BLE rescan waits too. A firmware update
//   needs the scan of its mouse's restart: while it is in flight a device change is scanned at
//   once, under the handle lock the update holds for each of its reports;
// - the model: the UI thread's alone; an edit made meanwhile sets new dirty flags, and its upload
//   timer is put off until the results are in, then the edit goes out with the next upload; the
//   save and the BLE rescan likewise start their timer again (dirty flags and SavePending kept).
//
// The HID backend, the clock, the host and the application state must outlive the controller.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/app_state.h"
#include "app/window_host.h"
#include "device/clock.h"
#include "device/device_commands.h"
#include "device/device_jobs.h"
#include "device/device_session.h"
#include "device/device_stop_gate.h"
#include "device/hid_api.h"
#include "device/upload.h"
#include "device/upload_job.h"

namespace gm {

struct FactoryResetPlan;  // app/main_commands.h

// The group of settings an edit changed; selects the commands the next upload rebuilds.
enum class DirtyGroup { kKeyMap, kDeviceSettings, kPower, kSensor };

// What the offline hint currently shows.
enum class OnlineHint { kNotYetShown = 0, kHidden = 1, kShown = 2 };

class MainController final : public DeviceHost,
                             public UploadHost,
                             public InputEffectsHost,
                             public JobResultSink,
                             public DeviceCommands {
 public:
  // The uploads take the macros of the macro buttons from the state's macro library.
  MainController(HidApi& hid, Clock& clock, WindowHost& host, AppState& state);
  ~MainController() override;
  MainController(const MainController&) = delete;
  MainController& operator=(const MainController&) = delete;

  // ---- start ----
  // The controller's part of the window's initialisation, in order: the start mode from
  // "NeedPassword", the first refresh, the device links, the first priming of the shadows, the
  // first scan (refreshing again when it finds the mouse), then the periodic timers.
  void Start();
  // The steps one by one, for a caller that interleaves its own steps between them.
  void ApplyStartMode();
  void RefreshAndStartDevices();
  void StartPeriodicTimers();

  // ---- messages ----
  void OnTimer(unsigned id);
  // The system has shown the window (its creation, a restore from the task bar): a window that is
  // not meant to be shown yet is hidden again.
  void OnWindowShownBySystem();
  // WM_DEVICECHANGE with its event code; other codes change nothing.
  void OnDeviceChange(std::uint32_t event);
  // The hand-over message (msg::kHandOver), a double click on the notification icon, the icon menu's first item.
  void OnShowRequest();
  // A report a worker read, handed over to the UI thread.
  void OnInputReport(LinkKind link, const InputReportBytes& report);
  // The finish of a device job, handed over to the UI thread (after shutdown: dropped unrun).
  // When it was the last job in flight, the device changes kept meanwhile are carried out.
  void OnJobResult(const JobFinish& finish);

  // ---- edits ----
  // Marks `group` for the next upload and (re)starts the 20 ms upload timer: edits within 20 ms
  // of each other end in one upload.
  void ScheduleUpload(DirtyGroup group);
  // The pending profile operation, carried out 100 ms later by the window.
  void ScheduleProfileOperation(std::uint8_t opCode, int slot);
  // A rejected button assignment: the notice follows 100 ms later.
  void ScheduleAssignmentRejectedNotice();
  // Writes config.ini (with the current profile) and the five profile files. When a file cannot be
  // written (a full or read-only disk) the old files stay whole, the edits stay in the model and
  // the save is tried again 10 s later; the person is told once, and again only after a save has
  // succeeded in between.
  bool SaveAllSettings();

  // ---- the macro manager ----
  // Before the manager opens: until it has closed, the macro buttons keep the macros they hold
  // (the library is being edited).
  void MacroManagerOpening();
  // After it has closed (the main window keeps the library as the manager left it): the next
  // resolution copies each macro button's macro from the library again, so that edits made in the
  // manager reach the buttons;
  // when a button of the current profile holds a macro, the button mapping is uploaded at once
  // (not 20 ms later). True when it did.
  bool MacroManagerClosed();

  // ---- factory reset ----
  // Carries out `plan` (the factory reset, or the reset after a firmware update): its device steps
  // (the reset command, the priming of the shadows, the zeroing of the macro shadows) run in order
  // as one job; once it is done, its window steps (the profile file, the refresh, the progress)
  // follow in order. When the link is held by another run, the current record goes back to
  // `before` and the notice kTextMouseNotReachable is shown instead.
  void CarryOutResetPlan(const FactoryResetPlan& plan, const ProfileRecord& before);

  // ---- shutdown ----
  // Part of the window's destruction: takes no more device jobs (those queued are dropped), waits
  // for the running one, saves what is pending (edits whose upload was dropped or still pending
  // included), then stops the workers and closes the control handles. Input reports and job
  // results arriving afterwards are ignored. Safe to call twice.
  void Shutdown();

  // ---- state ----
  bool WindowShown() const override { return windowShown_; }
  bool ShownByStatusReport() const { return shownByStatusReport_; }
  bool MarkedDisconnected() const { return markedDisconnected_; }
  bool SavePending() const { return savePending_; }
  bool MouseOnline();
  OnlineHint OnlineHintState() const { return onlineHint_; }
  int CurrentDpiStage() const { return currentDpiStage_; }
  void SetCurrentDpiStage(int stage) { currentDpiStage_ = stage; }
  std::uint8_t ProfileOpCode() const { return profileOpCode_; }
  int ProfileOpSlot() const { return profileOpSlot_; }
  DeviceSession& Session() { return session_; }
  // A device job is posted and its result not yet handled.
  bool DeviceJobsInFlight() const override { return jobsInFlight_ > 0; }
  // The exchanges the windows ask for (the pairing dialog).
  DeviceCommands& Commands() { return *this; }

  // ---- DeviceCommands ----
  // The pairing report as a job; queued behind a job that runs.
  bool RequestPairing(std::function<void(bool sent)> answered) override;
  // The status report as a job (the firmware update's skip bytes, showing the window); a valid
  // answer sets the online flag before `answered` hears it.
  bool ReadStatus(std::function<void(const StatusAnswer&)> answered) override;
  // The firmware update as a job. While it is in flight a device change is carried out at once
  // (the mouse restarts, and the update needs the handles its arrival opens), under the handle
  // lock the job holds for each report.
  bool StartFirmwareUpdate(std::shared_ptr<FirmwareUpdateRequest> request,
                           std::function<void(FirmwareResult)> finished) override;
  // The link is not free: a device job is in flight (every exchange of the window is one).
  bool LinkHeld();

 private:
  // DeviceHost
  void RunScanWindowSteps() override;
  void PostInputReport(LinkKind link, const InputReportBytes& report) override;
  // UploadHost
  void ShowNoLinkNotice() override;
  void ShowSendProgress() override;
  void RestartSaveTimer() override;
  void Refresh() override;
  // JobResultSink (device thread)
  void PostJobResult(JobFinish finish) override;
  // InputEffectsHost
  void StartOnlineIndicatorTimer() override;
  void OpenUrl(const std::wstring& url) override;
  void MarkSavePending() override;
  void ShowStageDisplay() override;
  void SensorAdopted(std::uint16_t sensorId) override;
  // A setting changed on the mouse: the priming goes to the device thread.
  void PrimeShadows(ProfileRecord& current, ConfigUpload& upload) override;

  void InitDeviceLinks();
  // The status report as a job; its answer shows or minimises the window (AnswerStatusReport).
  void ReadStatusReport();
  void AnswerStatusReport(const StatusAnswer& answer);
  // A firmware update holds the link: the status report waits for the visibility timer.
  bool StatusReadMustWait();
  // Queues the priming of the shadows from `record` (its macro buttons resolved here).
  void PostPriming(ProfileRecord& record);
  // Leaves the status report until the link is free: timer kTimerVisibility tries again.
  void DeferStatusRead();
  void RefreshIfReconnected();
  void ShowActiveLinkPicture();
  // kRetry: the one retry of an upload the mouse left partly unacknowledged.
  enum class UploadKind { kFirst, kRetry };
  void RunUpload(UploadKind kind = UploadKind::kFirst);
  void UpdateOnlineHint();
  void UpdateBattery();
  void EndForLastLink();
  // The scan for a device change, holding the handle lock.
  DeviceChangeResult ScanForDeviceChange(std::uint32_t event);
  bool HandleOpen(LinkKind link);
  // Queues `job` on the device thread and counts it in flight; false after shutdown.
  bool PostJob(DeviceJob job);
  void FinishUpload(const UploadJobOutcome& outcome, UploadKind kind);
  void FinishResetPlan(const FactoryResetPlan& plan, const ProfileRecord& before, bool refused);
  // Marks the groups of `taken` for the next upload again.
  void MarkDirty(const DirtyFlags& taken);
  // Restarts timer `id` for a try `retryMs` later and returns true while the link is held.
  bool DeferWhileLinkHeld(unsigned id, unsigned retryMs);

  WindowHost& host_;
  AppState& state_;
  DeviceStopGate gate_;  // the session's HID backend and clock
  DeviceSession session_;

  bool markedDisconnected_ = false;
  OnlineHint onlineHint_ = OnlineHint::kNotYetShown;
  bool windowShown_ = false;
  bool shownByStatusReport_ = false;
  bool savePending_ = false;
  bool saveFailureTold_ = false;  // the notice of a failed save has shown since the last success
  int currentDpiStage_ = 0;
  std::uint8_t profileOpCode_ = 0;
  int profileOpSlot_ = 0;
  int batteryAnimationLevel_ = 0;
  bool shutDown_ = false;
  bool statusReadDeferred_ = false;  // a scan found a new link while the link was held
  int jobsInFlight_ = 0;
  int firmwareJobsInFlight_ = 0;  // of jobsInFlight_: firmware updates
  std::mutex firmwareHandles_;    // the handles, between a scan and a firmware update's report
  std::vector<std::uint32_t> deferredDeviceEvents_;  // arrivals and removals met while jobs were in flight
  DeviceJobs jobs_;  // last: its thread is joined before the members it uses go
};

}  // namespace gm
