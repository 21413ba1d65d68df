#pragma once
// CCheckFWDlg: the firmware update dialog (429 × 200). It loads the two images the program carries,
// shows the application image's checksum, and 100 ms after opening runs the update
// (FirmwareUpdater) once, showing the device's checksum, the steps, the percentage bar and the
// restart countdown. A successful update sends msg::kFirmwareUpdated to the main window.
//
// The update's exchanges and waits run as a job of the device thread (DeviceCommands::
// StartFirmwareUpdate), so the dialog's own message loop keeps every window of the program painting
// and answering. The job's news come back as messages to this dialog: the relay wakes it
// (msg::kFirmwareNews) and the dialog renders the relay's latest state at most every 100 ms; the
// result comes with msg::kFirmwareDone. While the stop question is shown the update's waits hold, so
// it goes no further than the report under way before the answer.
//
// The close and cancel buttons and Escape end the dialog; during an update they first ask, and a
// confirmed stop takes effect at the next safe point (FirmwareStopGate), after which the dialog
// closes. A WM_CLOSE from the program (shutdown, last link gone) stops the same way without asking.
// Enter and Space do nothing; the third button has no action.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "device/clock.h"
#include "device/device_commands.h"
#include "device/firmware_progress_relay.h"
#include "device/firmware_update.h"
#include "ui/dlg_base.h"

namespace gm::win {

// The firmware images among the program's resources (type "BIN").
inline constexpr int kAppImageResource = 366;
inline constexpr int kSystemImageResource = 367;

// The bytes of resource `id` of type "BIN" in the program; nullopt when it is missing, cannot be
// loaded or is larger than `maxSize`.
std::optional<std::vector<std::uint8_t>> LoadFirmwareResource(int id, std::size_t maxSize);

// What the update asks through; both must outlive the dialog.
struct FirmwareDeviceAccess {
  DeviceCommands& commands;
  Clock& clock;  // the clock the update's waits sleep on (on the device thread)
};

class FirmwareUpdateChannel;  // what the dialog shares with its running update (check_fw_dlg.cpp)

class CCheckFWDlg final : public CDlgBase {
 public:
  enum ControlId : UINT {
    kClose = 2004,
    kThird = 2010,
    kCancel = 2011,
    kTitle = 2012,
    kStatus = 2013,
    kFileChecksum = 2014,
    kDeviceChecksum = 2015,
    kPercent = 2016,
    kBar = 2017,
  };

  CCheckFWDlg(const ui::UiContext& context, HWND parent, FirmwareDeviceAccess access, DeviceFirmwareFacts facts);
  ~CCheckFWDlg() override;
  // The controls the dialog declares (what it is made of, without a mouse to update).
  static std::span<const ui::ControlSpec> Controls();

  // The outcome of the update, once it has run.
  std::optional<FirmwareResult> Result() const { return result_; }
  bool Updating() const { return updating_; }

 protected:
  BOOL OnInitDialog() override;
  void CreateControls(const RECT& client) override;
  bool OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnCancel() override;  // Escape

 private:
  void LoadImages();
  // Asks for the update; its end comes back as msg::kFirmwareDone (UpdateEnded).
  void RunUpdate();
  // The update's outcome; nullopt when it could not be asked for.
  void UpdateEnded(std::optional<FirmwareResult> result);
  // Shows the relay's latest state, or sets the show timer when the last showing was too recent.
  void ShowNews(bool now);
  // The close and cancel buttons and Escape.
  void AskToClose();
  void RequestStop();

  void ShowStatus(int textIndex);
  // The update's lines as the relay last had them.
  void ShowView(const FirmwareView& view);

  DeviceCommands& commands_;
  Clock& clock_;
  DeviceFirmwareFacts facts_;
  std::shared_ptr<FirmwareUpdateChannel> channel_;  // shared with the running update
  std::shared_ptr<FirmwareProgressRelay> relay_;    // what the update shows
  std::vector<std::uint8_t> app_;
  std::vector<std::uint8_t> system_;
  bool updating_ = false;
  bool asking_ = false;
  bool closeAfterUpdate_ = false;
  std::optional<FirmwareResult> result_;
  ULONGLONG lastShown_ = 0;
  bool showTimerSet_ = false;
  FirmwareView shown_;  // the lines as last rendered
};

}  // namespace gm::win
