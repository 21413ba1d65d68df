#pragma once
// The macro manager button: the manager runs modally over the window and edits the program's
// library in place; afterwards the library stays as the manager left it (not read back from its
// file, which may not hold the edits when the manager could not write it), the macro buttons'
// macros go to the mouse at once and the window shows the profile again.
#include "app/features/main_feature.h"

namespace gm::win {

class MacroManagerFeature final : public MainFeature {
 public:
  using MainFeature::MainFeature;
  void AddHandlers(std::vector<EventHandler>& rows) override;

 private:
  void OnMacroManager();
};

}  // namespace gm::win
