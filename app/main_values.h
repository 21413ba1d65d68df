#pragma once
// What the main window's value controls show, worked out from the current profile, and the rules
// the window's edits share. Each control's row in the binding table (app/value_bindings.cpp) reads
// its value through these; the commands (app/main_commands.h) write the record. Portable (no
// windows.h).
#include <optional>
#include <string>

#include "app/main_ids.h"
#include "settings/colour.h"
#include "settings/profile_record.h"
#include "settings/settings_model.h"

namespace gm {

// Stage button texts, as Windows colour values (red in the lowest byte).
inline constexpr Colour kCurrentStageTextColour = 0x0000FF;  // red
inline constexpr Colour kStageTextColour = 0xB4B4B4;         // grey

// Control ids named for the commands (from the window's id list).
inline constexpr int kLiftRadioExtraId = kControlLiftRadioExtra;
inline constexpr int kLiftRadioOneId = kControlLiftRadio1;
inline constexpr int kLiftRadioTwoId = kControlLiftRadio2;
inline constexpr int kSensorCheckFirstId = kControlAngleSnapCheck;  // angle snap, motion sync, ripple control
inline constexpr int kSensorCheckCount = 3;

// The lift-off radio that is selected. The stored LiftDetectionHeight is 1 for kOne, 2 for kTwo
// and 7 for kExtra; any other stored value shows as kExtra.
enum class LiftChoice { kOne, kTwo, kExtra };
int LiftRadioId(LiftChoice choice);                 // 3510, 3511, 3509
std::optional<LiftChoice> LiftChoiceOfRadio(int radioId);  // none for another id
int LiftHeightOf(LiftChoice choice);                // 1, 2, 7
LiftChoice LiftChoiceOfHeight(int height);
// The radio the record's lift-off height selects.
LiftChoice LiftChoiceOf(const ProfileRecord& record);

// Stage `stage` (0..7) of the current profile: enabled, its DPI (of its X list position on the
// sensor), the colour of its button text (red for the current stage).
bool StageEnabled(const ProfileRecord& record, int stage);
int StageDpi(const SettingsModel& model, int stage);
Colour StageTextColour(const ProfileRecord& record, int stage);

// Sensor option `option` (0 angle snap, 1 motion sync, 2 ripple control) is on.
bool SensorOptionOn(const ProfileRecord& record, int option);
// The power-saving delay 1..8 as stored (any number), and the text around it.
int PowerValue(const ProfileRecord& record);
std::wstring PowerLabel(const SettingsModel& model);

// Writes the settings the window shows as numbers (sensor options, power delay, lift-off height)
// and the ones it holds without showing them (lighting of the current effect, movement lighting,
// motion wake-up, the desktop mouse values) back as the numbers it reads from them. An edit of the
// stage row or of the lift-off distance stores these with it, as the window always has.
void RewriteShownSettings(ProfileRecord& record);

}  // namespace gm
