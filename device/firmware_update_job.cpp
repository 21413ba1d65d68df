#include "device/firmware_update_job.h"

#include "device/firmware_bootloader.h"

namespace gm {
namespace {

// Passes the update's progress to the request's relay and marks the links as updating, under the
// handle lock, just before the mouse restarts.
class RestartMarkingHost final : public FirmwareUpdateHost {
 public:
  RestartMarkingHost(FirmwareUpdateHost& inner, DeviceLinks& links, std::mutex& handles)
      : inner_(inner), links_(links), handles_(handles) {}

  void ShowText(int textIndex) override { inner_.ShowText(textIndex); }
  void ShowStep(int textIndex, int step, int total) override { inner_.ShowStep(textIndex, step, total); }
  void ShowCountdown(int textIndex, int count) override { inner_.ShowCountdown(textIndex, count); }
  void ShowProgressStart() override { inner_.ShowProgressStart(); }
  void ShowProgress(double percent) override { inner_.ShowProgress(percent); }
  void ShowDeviceChecksum(std::uint32_t checksum) override { inner_.ShowDeviceChecksum(checksum); }
  void ClearDeviceChecksum() override { inner_.ClearDeviceChecksum(); }
  void MouseRestarting() override {
    {
      const std::lock_guard lock(handles_);
      links_.SetFirmwareUpdateInProgress(true);
    }
    inner_.MouseRestarting();
  }

 private:
  FirmwareUpdateHost& inner_;
  DeviceLinks& links_;
  std::mutex& handles_;
};

}  // namespace

FirmwareResult RunFirmwareUpdateJob(HidApi& hid, DeviceLinks& links, Clock& clock, LinkBusy& busy,
                                    std::mutex& handles, FirmwareUpdateRequest& request) {
  HidApi& reports = request.through ? request.through(hid) : hid;
  RestartMarkingHost host(*request.relay, links, handles);
  BootloaderLink link(reports, links, request.clock ? *request.clock : clock, busy, &handles);
  FirmwareUpdater updater(link, host);
  request.relay->Follow(updater);
  const FirmwareResult result = updater.Run({request.app, request.system}, request.facts);
  return result;
}

}  // namespace gm
