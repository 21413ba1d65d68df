#include "device/reset_job.h"

#include "device/upload.h"
#include "device/upload_job.h"

namespace gm {

ResetJobOutcome RunResetJob(Transport& transport, MappingUpload& mapping, const ResetJobInput& input) {
  ResetJobOutcome outcome;
  for (ResetJobStep step : input.steps) {
    switch (step) {
      case ResetJobStep::kSendFactoryReset:
        outcome.refused = transport.FactoryReset() == SendOutcome::kBusy;
        if (outcome.refused) return outcome;
        break;
      case ResetJobStep::kPrimeShadows: {
        ResolvedMappingSteps steps(mapping, input.resolved);
        ConfigUpload upload(transport, steps, input.sensor);
        ProfileRecord record = input.unresolved;
        upload.PrimeShadows(record);
        break;
      }
      case ResetJobStep::kZeroMacroShadows: {
        const ExchangeRun run(transport.Busy());
        if (run.Started()) MappingUpload::ZeroMacroShadowSlots(transport, input.zeroMacroSlots);
        break;
      }
    }
  }
  return outcome;
}

}  // namespace gm
