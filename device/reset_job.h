#pragma once
// The factory reset's exchanges as a job of the device thread (device/device_jobs.h): the reset
// command, then the priming of the upload shadows from the reset record, then the zeroing of the
// first macro shadows, in the order the caller lists them. The UI thread prepares the job: it
// resolves the macro buttons of the real record (MappingUpload::ResolveMacroSlots) and hands the
// job the record as it was before that resolution (the mapping shadow is primed from it) and as
// resolved (the macro images), with the sensor tables. The job reads nothing else of the model.
//
// A reset command refused because another run holds the link ends the job there: nothing else is
// sent or primed, and the outcome says so.
//
// Threads: RunResetJob runs on the device thread. Portable.
#include <vector>

#include "device/mapping_upload.h"
#include "device/transport.h"
#include "settings/profile_record.h"
#include "settings/sensor_table.h"

namespace gm {

enum class ResetJobStep {
  kSendFactoryReset,  // command 0x0F to the mouse
  kPrimeShadows,      // the upload shadows from the reset record
  kZeroMacroShadows,  // the macro shadows of device slots 0..zeroMacroSlots-1
};

struct ResetJobInput {
  std::vector<ResetJobStep> steps;
  ProfileRecord unresolved;  // the reset record before its macro buttons were resolved
  ProfileRecord resolved;    // the same record as the resolution left it
  SensorTables sensor;
  int zeroMacroSlots = 0;
};

struct ResetJobOutcome {
  bool refused = false;  // the reset command found the link held: nothing was sent
};

ResetJobOutcome RunResetJob(Transport& transport, MappingUpload& mapping, const ResetJobInput& input);

}  // namespace gm
