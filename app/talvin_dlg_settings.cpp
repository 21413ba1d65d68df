// The main window's settings commands: the DPI stages, the report rate, the lift-off distance, the
// sensor options and the power-saving delay. A click on a value control runs its binding row's
// write (app/value_bindings.cpp); the stage value and colour open their dialogs first. Each
// carries out what the command (app/main_commands.h) returns.
#include "app/talvin_dlg.h"
#include "app/value_bindings.h"
#include "dialogs/colour_palette_dlg.h"
#include "dialogs/dpi_value_dlg.h"
#include "ui/buttons.h"
#include "ui/dials.h"

std::vector<gm::win::EventHandler> CTalvinDlg::SettingsCommandRows() {
  using gm::win::kEventClicked;
  std::vector<gm::win::EventHandler> rows;
  // A click on a value control runs its row's write with the state the control took (a check that
  // toggled itself, a radio that selected itself, the sector a dial chose).
  for (const gm::win::ValueBinding& binding : gm::win::MainValueBindings()) {
    if (!binding.write) continue;
    rows.push_back({binding.control, kEventClicked, [this, &binding] {
                      if (gm::win::CControlBase* control = GetControl(binding.control))
                        CarryOut(binding.write(*control, *state_));
                    }});
  }
  for (int i = 0; i < gm::kShownDpiStages; ++i) {
    rows.push_back({static_cast<UINT>(gm::kControlStageBarFirst + i), kEventClicked, [this, i] { OnStageValue(i); }});
    rows.push_back({static_cast<UINT>(gm::kControlStageColourFirst + i), kEventClicked, [this, i] { OnStageColour(i); }});
  }
  return rows;
}

void CTalvinDlg::CarryOut(const gm::CommandResult& result) {
  if (result.refresh) RefreshFromProfile();
  for (gm::DirtyGroup group : result.schedule) controller_->ScheduleUpload(group);
  if (result.notice) host_.ShowTopmostNotice(*result.notice);
}

// The stage's value dialog: one value for X and Y, or X and Y apart on a sensor that has separate
// resolutions. A cancelled dialog changes nothing.
void CTalvinDlg::OnStageValue(int stage) {
  const gm::CommandResult opened = gm::OnStageValueClicked(*state_, stage);
  if (opened.refused) return;
  const auto i = static_cast<size_t>(stage);
  int x = state_->CurrentRecord().XYSettingValueX[i];
  int y = state_->CurrentRecord().XYSettingValueY[i];
  std::optional<int> chosenY;
  if (opened.open == gm::MainDialog::kDpiValueXY) {
    gm::win::CDPIValueSyncSettingDlg dialog(uiContext_, Hwnd(), state_->sensor, x, y);
    if (dialog.DoModal() != IDOK) return;
    chosenY = y;
  } else {
    gm::win::CDPIValueSettingDlg dialog(uiContext_, Hwnd(), state_->sensor, x);
    if (dialog.DoModal() != IDOK) return;
  }
  CarryOut(gm::OnStageValueConfirmed(*state_, stage, x, chosenY));
}

// The palette edits the stage's colour; a closed palette changes nothing.
void CTalvinDlg::OnStageColour(int stage) {
  if (gm::OnStageColourClicked(stage).refused) return;
  gm::Colour colour = state_->CurrentRecord().DPILevelIndication[static_cast<size_t>(stage)];
  gm::win::CColorPaletteDlg palette(uiContext_, Hwnd(), colour);
  if (palette.DoModal() != IDOK) return;
  CarryOut(gm::OnStageColourConfirmed(*state_, stage, colour));
}
