// The main window shows the current profile: every value control takes its value through its row
// of the binding table (app/value_bindings.cpp); a control whose look changed has invalidated
// itself, so a refresh that changes nothing (the one after each upload, most often) paints
// nothing. Nothing here changes the model.
#include "app/talvin_dlg.h"
#include "app/value_bindings.h"
#include "settings/sensor_table.h"
#include "ui/buttons.h"

void CTalvinDlg::RefreshFromProfile() {
  if (!controls_) return;
  const int rateCapability = controller_->Session().Status().RateCapability;
  controller_->SetCurrentDpiStage(state_->CurrentRecord().CurrentDPILevelValue);
  gm::win::ReadBoundControls(gm::win::MainValueBindings(), *this, {*state_, rateCapability});
  // A BLE link without rate choice closes the report-rate section and disables its header; the
  // sections below it move, so the whole window is painted again when that changes (and on the
  // first refresh).
  const bool rateAvailable = gm::RatePictureFor(rateCapability).has_value();
  sections_.SetRateChoiceAvailable(rateAvailable, state_->sensor);
  if (rateChoiceShown_ != rateAvailable) InvalidateRect(Hwnd(), nullptr, FALSE);
  rateChoiceShown_ = rateAvailable;
}

// The sensor decides the lift-off header and the stage bars' level count; the sections move, so
// the whole window is painted again.
void CTalvinDlg::FollowSensor() {
  if (controls_) controls_->Header(gm::Section::kLift).SetVisible(state_->sensor.hasLiftSetting);
  ApplySectionLayout();
  RefreshFromProfile();
  InvalidateRect(Hwnd(), nullptr, FALSE);
}
