#include "app/features/settings_feature.h"

#include <optional>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_layout.h"
#include "app/value_bindings.h"
#include "dialogs/colour_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"

namespace gm::win {

void SettingsFeature::AddHandlers(std::vector<EventHandler>& rows) {
  // A click on a value control runs its row's write with the state the control took (a check that
  // toggled itself, a radio that selected itself, the sector a dial chose).
  for (const ValueBinding& binding : MainValueBindings()) {
    if (!binding.write) continue;
    rows.push_back({binding.control, kEventClicked, [this, &binding] {
                      if (CControlBase* control = context_.window.Control(binding.control))
                        context_.window.CarryOut(binding.write(*control, context_.state));
                    }});
  }
  for (int i = 0; i < kShownDpiStages; ++i) {
    rows.push_back({static_cast<UINT>(kControlStageBarFirst + i), kEventClicked, [this, i] { OnStageValue(i); }});
    rows.push_back({static_cast<UINT>(kControlStageColourFirst + i), kEventClicked, [this, i] { OnStageColour(i); }});
  }
}

// The stage's value dialog: one value for X and Y, or X and Y apart on a sensor that has separate
// resolutions. A cancelled dialog changes nothing.
void SettingsFeature::OnStageValue(int stage) {
  AppState& state = context_.state;
  const CommandResult opened = OnStageValueClicked(state, stage);
  if (opened.refused) return;
  const auto i = static_cast<size_t>(stage);
  int x = state.CurrentRecord().XYSettingValueX[i];
  int y = state.CurrentRecord().XYSettingValueY[i];
  std::optional<int> chosenY;
  if (opened.open == MainDialog::kDpiValueXY) {
    CDPIValueSyncSettingDlg dialog(context_.ui, context_.window.Window(), state.sensor, x, y);
    if (dialog.DoModal() != IDOK) return;
    chosenY = y;
  } else {
    CDPIValueSettingDlg dialog(context_.ui, context_.window.Window(), state.sensor, x);
    if (dialog.DoModal() != IDOK) return;
  }
  context_.window.CarryOut(OnStageValueConfirmed(state, stage, x, chosenY));
}

// The palette edits the stage's colour; a closed palette changes nothing.
void SettingsFeature::OnStageColour(int stage) {
  if (OnStageColourClicked(stage).refused) return;
  Colour colour = context_.state.CurrentRecord().DPILevelIndication[static_cast<size_t>(stage)];
  CColorPaletteDlg palette(context_.ui, context_.window.Window(), colour);
  if (palette.DoModal() != IDOK) return;
  context_.window.CarryOut(OnStageColourConfirmed(context_.state, stage, colour));
}

}  // namespace gm::win
