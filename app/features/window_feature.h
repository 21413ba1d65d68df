#pragma once
// The main window's own commands and those that act on the system or the mouse as a whole: exit,
// minimise, the maker's web link, the system's mouse settings, the factory reset and the software
// update.
#include "app/features/main_feature.h"

namespace gm::win {

class WindowFeature final : public MainFeature {
 public:
  using MainFeature::MainFeature;
  void AddHandlers(std::vector<EventHandler>& rows) override;

 private:
  void OnDesktopMouseSettings();
  void OnFactoryReset();
  void OnSoftwareUpdate();
};

}  // namespace gm::win
