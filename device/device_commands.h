#pragma once
// What the windows may ask of the mouse, as jobs of the device thread (device/device_jobs.h). A
// window never reaches the transport: it asks here, and the answer comes back to it on the UI
// thread once the job is done (the main window carries out the job's finish from its message
// queue). A request made while another job runs waits in the queue behind it, never nested.
//
// Threads: every member is called on the UI thread; the answers are called there too. Portable.
#include <functional>
#include <memory>

#include "device/firmware_update.h"
#include "device/transport.h"

namespace gm {

struct FirmwareUpdateRequest;  // device/firmware_update_job.h

class DeviceCommands {
 public:
  virtual ~DeviceCommands() = default;

  // Queues the pairing report (report 0xBC on the wireless handle). `answered` (may be empty)
  // learns whether the report was set. False, with nothing queued, once the device thread has
  // stopped.
  virtual bool RequestPairing(std::function<void(bool sent)> answered) = 0;

  // Queues a read of the status report (report 5 on the first open control handle); `answered`
  // gets it, after a valid answer has set the mouse's online flag. False, with nothing queued, once
  // the device thread has stopped.
  virtual bool ReadStatus(std::function<void(const StatusAnswer&)> answered) = 0;

  // Queues the firmware update of `request` (device/firmware_update_job.h); its progress goes to
  // the request's relay on the device thread, and `finished` (may be empty) gets the result. False,
  // with nothing queued, once the device thread has stopped.
  virtual bool StartFirmwareUpdate(std::shared_ptr<FirmwareUpdateRequest> request,
                                   std::function<void(FirmwareResult)> finished) = 0;

  // A job is queued or running, or its answer has not been carried out yet.
  virtual bool DeviceJobsInFlight() const = 0;
};

}  // namespace gm
