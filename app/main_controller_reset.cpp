// The main controller's factory reset: the plan's device steps go to the device thread as one job
// (device/reset_job.h); its window steps follow once the job is done.
#include "app/main_controller.h"

#include "app/main_commands.h"
#include "device/reset_job.h"
#include "settings/language_indexes.h"
#include "settings/settings_store.h"

namespace gm {

void MainController::CarryOutResetPlan(const FactoryResetPlan& plan, const ProfileRecord& before) {
  // The priming resolves the record's macro buttons; it happens here, on the real record, and the
  // job takes the record as it was before (its mapping shadow) and as resolved (the macro images).
  ProfileRecord& current = state_.CurrentRecord();
  ResetJobInput input;
  input.unresolved = current;
  session_.Mapping().ResolveMacroSlots(current);
  input.resolved = current;
  input.sensor = state_.sensor;
  input.zeroMacroSlots = kResetMacroShadowSlots;
  for (ResetStep step : plan.steps) {
    if (step == ResetStep::kSendFactoryReset) input.steps.push_back(ResetJobStep::kSendFactoryReset);
    if (step == ResetStep::kPrimeShadows) input.steps.push_back(ResetJobStep::kPrimeShadows);
    if (step == ResetStep::kZeroMacroShadows) input.steps.push_back(ResetJobStep::kZeroMacroShadows);
  }
  PostJob([this, plan, before, input = std::move(input)]() -> JobFinish {
    const ResetJobOutcome outcome = RunResetJob(session_.GetTransport(), session_.Mapping(), input);
    return [this, plan, before, refused = outcome.refused] { FinishResetPlan(plan, before, refused); };
  });
}

// The priming alone, as the reset job's one step: the shadows take `record` on the device thread,
// behind any job in flight. The macro buttons of the real record are resolved here, as for the
// reset. Nothing comes back but the job's end.
void MainController::PostPriming(ProfileRecord& record) {
  ResetJobInput input;
  input.steps = {ResetJobStep::kPrimeShadows};
  input.unresolved = record;
  session_.Mapping().ResolveMacroSlots(record);
  input.resolved = record;
  input.sensor = state_.sensor;
  PostJob([this, input = std::move(input)]() -> JobFinish {
    RunResetJob(session_.GetTransport(), session_.Mapping(), input);
    return [] {};
  });
}

void MainController::PrimeShadows(ProfileRecord& current, ConfigUpload&) { PostPriming(current); }

void MainController::FinishResetPlan(const FactoryResetPlan& plan, const ProfileRecord& before, bool refused) {
  if (refused) {
    state_.CurrentRecord() = before;
    host_.ShowModalNotice(kTextMouseNotReachable);
    return;
  }
  for (ResetStep step : plan.steps) {
    switch (step) {
      case ResetStep::kWriteProfileFile:
        WriteProfileFile(state_, plan.slot, ProfileSlotPath(state_.config, plan.slot));
        break;
      case ResetStep::kRefresh: host_.RefreshFromProfile(); break;
      case ResetStep::kShowProgress: host_.ShowProgress(kTextApplying); break;
      case ResetStep::kSendFactoryReset:
      case ResetStep::kPrimeShadows:
      case ResetStep::kZeroMacroShadows: break;  // the job's steps
    }
  }
}

}  // namespace gm
