#pragma once
// The settings of the current profile the main window edits: the DPI stages (check, button, value,
// colour), the report rate, the lift-off distance, the sensor options and the power-saving delay.
// A click on a value control runs its binding row's write (app/value_bindings.h); the stage value
// and colour open their dialogs first.
#include "app/features/main_feature.h"

namespace gm::win {

class SettingsFeature final : public MainFeature {
 public:
  using MainFeature::MainFeature;
  void AddHandlers(std::vector<EventHandler>& rows) override;

 private:
  void OnStageValue(int stage);
  void OnStageColour(int stage);
};

}  // namespace gm::win
