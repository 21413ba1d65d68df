#pragma once
// Profiles: the profile button opens the profile list (the shown profiles in list order, the
// current one marked); choosing an entry switches to that profile, "new" and the entries' context
// menu start a profile operation, which timer 60 runs (RunOperation) through
// app/profile_commands.h. The model's side of each is portable (app/main_commands.h,
// app/profile_operations.h); nothing here sends anything to the mouse except the switch's upload.
#include <cstdint>

#include "app/features/main_feature.h"
#include "app/features/window_menus.h"
#include "app/profile_commands.h"

namespace gm::win {

class ProfilesFeature final : public MainFeature, private ProfileCommandHost {
 public:
  explicit ProfilesFeature(const FeatureContext& context) : MainFeature(context), menus_(context.window) {}
  void AddHandlers(std::vector<EventHandler>& rows) override;
  // Timer 60: the profile operation the profile menu or list chose.
  void RunOperation(std::uint8_t opCode, int slot);

 private:
  void OnProfileButtonClicked();
  void OnProfileListEvent(bool right, int entry);
  void OnProfileMenuChosen(const ControlEventRecord& event);
  void SwitchToProfileEntry(int slot);
  void CloseProfilePopups();

  // ProfileCommandHost
  bool SaveAllSettings() override;
  void RefreshFromProfile() override;

  WindowMenus menus_;
};

}  // namespace gm::win
