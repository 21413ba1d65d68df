#include "app/main_values.h"

#include <array>

#include "settings/language_indexes.h"
#include "settings/sensor_table.h"

namespace gm {

int LiftRadioId(LiftChoice choice) {
  switch (choice) {
    case LiftChoice::kOne: return kLiftRadioOneId;
    case LiftChoice::kTwo: return kLiftRadioTwoId;
    case LiftChoice::kExtra: break;
  }
  return kLiftRadioExtraId;
}

std::optional<LiftChoice> LiftChoiceOfRadio(int radioId) {
  switch (radioId) {
    case kLiftRadioOneId: return LiftChoice::kOne;
    case kLiftRadioTwoId: return LiftChoice::kTwo;
    case kLiftRadioExtraId: return LiftChoice::kExtra;
    default: return std::nullopt;
  }
}

int LiftHeightOf(LiftChoice choice) {
  switch (choice) {
    case LiftChoice::kOne: return kLiftHeightOne;
    case LiftChoice::kTwo: return kLiftHeightTwo;
    case LiftChoice::kExtra: break;
  }
  return kLiftHeightExtra;
}

LiftChoice LiftChoiceOfHeight(int height) {
  return height == kLiftHeightOne ? LiftChoice::kOne : height == kLiftHeightTwo ? LiftChoice::kTwo : LiftChoice::kExtra;
}

LiftChoice LiftChoiceOf(const ProfileRecord& record) {
  return LiftChoiceOfHeight(SettingNumber(record, kLiftDetectionHeight));
}

namespace {

constexpr std::array<int, kSensorCheckCount> kSensorSettings = {kAngleSnap, kMotionSync, kRippleControl};

bool IsStage(int stage) { return stage >= 0 && stage < kDpiStageCount; }

}  // namespace

bool StageEnabled(const ProfileRecord& record, int stage) {
  return IsStage(stage) && (record.DPIOffOnFlagValue >> stage & 1) != 0;
}

int StageDpi(const SettingsModel& model, int stage) {
  if (!IsStage(stage)) return 0;
  return DpiOfPosition(model.sensor, model.CurrentRecord().XYSettingValueX[static_cast<std::size_t>(stage)]);
}

Colour StageTextColour(const ProfileRecord& record, int stage) {
  return stage == record.CurrentDPILevelValue ? kCurrentStageTextColour : kStageTextColour;
}

bool SensorOptionOn(const ProfileRecord& record, int option) {
  if (option < 0 || option >= kSensorCheckCount) return false;
  return SettingNumber(record, kSensorSettings[static_cast<std::size_t>(option)]) > 0;
}

int PowerValue(const ProfileRecord& record) { return SettingNumber(record, kPowerDownTime); }

std::wstring PowerLabel(const SettingsModel& model) {
  return model.texts[kTextPowerLabelBefore] + std::to_wstring(PowerValue(model.CurrentRecord())) +
         model.texts[kTextPowerLabelAfter];
}

void RewriteShownSettings(ProfileRecord& record) {
  SetAngleSnap(record, SensorOptionOn(record, 0) ? 1 : 0);
  SetMotionSync(record, SensorOptionOn(record, 1) ? 1 : 0);
  SetRippleControl(record, SensorOptionOn(record, 2) ? 1 : 0);
  SetPowerDownTime(record, PowerValue(record));
  SetLiftDetectionHeight(record, LiftHeightOf(LiftChoiceOf(record)));
  // The lighting of the current effect is written back from the record itself: nothing changes.
  SetMoveLightingOnOffMode(record, SettingNumber(record, kMoveLightingOnOffMode));
  SetMotionWakeup(record, SettingNumber(record, kMotionWakeup));
  SetDoubleClickSpeed(record, SettingNumber(record, kDoubleClickSpeed));
  SetPointerSpeed(record, SettingNumber(record, kPointerSpeed));
  SetAccelerationEnable(record, SettingNumber(record, kAccelerationEnable));
  SetScrollWheelSpeed(record, SettingNumber(record, kScrollWheelSpeed));
  SetScrollWheelPageEnable(record, SettingNumber(record, kScrollWheelPageEnable));
  SetTiltSpeed(record, SettingNumber(record, kTiltSpeed));
  SetKeyDebounce(record, SettingNumber(record, kKeyDebounce));
}

}  // namespace gm
