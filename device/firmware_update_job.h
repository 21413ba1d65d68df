#pragma once
// The firmware update as a job of the device thread (device/device_jobs.h). The window that asks
// for it (the update dialog) hands over a request: the two images, what is known of the mouse, the
// relay that takes the update's progress (and wakes the window), the clock the update's waits sleep
// on and, optionally, what the update's reports pass through on their way to the HID backend (the
// dialog's stop gate). The request is shared: the job keeps it alive while it runs, whatever
// becomes of the window that asked.
//
// The mouse restarts during the update and its handles are opened again by the scan the UI thread
// makes for its arrival: the job looks the wired handle up afresh for every report, holding
// `handles`, which the UI thread holds while it scans, so the two never overlap. The job marks the
// links as updating (DeviceLinks::SetFirmwareUpdateInProgress) just before the restart, so that
// the vanishing of the mouse does not end the program.
//
// Threads: RunFirmwareUpdateJob runs on the device thread; the relay is called there. Portable.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "device/clock.h"
#include "device/discovery.h"
#include "device/exchange_run.h"
#include "device/firmware_progress_relay.h"
#include "device/firmware_update.h"
#include "device/hid_api.h"

namespace gm {

struct FirmwareUpdateRequest {
  std::vector<std::uint8_t> app;
  std::vector<std::uint8_t> system;
  DeviceFirmwareFacts facts;
  std::shared_ptr<FirmwareProgressRelay> relay;  // must be set
  Clock* clock = nullptr;                        // the waits; null: the clock the job is given
  // Called once on the device thread before the first report with the backend the reports would
  // go to; returns what they go through instead (it must live as long as the request). Empty:
  // the backend itself.
  std::function<HidApi&(HidApi&)> through;
};

// Runs `request` against the wired link of `links` through `hid`.
FirmwareResult RunFirmwareUpdateJob(HidApi& hid, DeviceLinks& links, Clock& clock, LinkBusy& busy,
                                    std::mutex& handles, FirmwareUpdateRequest& request);

}  // namespace gm
