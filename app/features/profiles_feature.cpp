#include "app/features/profiles_feature.h"

#include <memory>

#include "app/app_state.h"
#include "app/main_commands.h"
#include "app/main_controller.h"
#include "app/main_ids.h"
#include "app/profile_operations.h"
#include "assign/assign_popups.h"
#include "assign/popup_placement.h"
#include "ui/wnd_popup.h"

namespace gm::win {
namespace {

// The context menu reports with the tag 2049 + the entry's slot (the ids of the hidden profile tabs).
constexpr UINT kProfileMenuTagFirst = kControlProfileTabFirst;

}  // namespace

void ProfilesFeature::AddHandlers(std::vector<EventHandler>& rows) {
  rows.push_back({kControlProfileButton, kEventClicked, [this] { OnProfileButtonClicked(); }});
  rows.push_back({kMenuProfileList, kEventEntryChosen,
                  [this](const ControlEventRecord& e) { OnProfileListEvent(false, static_cast<int>(e.param)); }});
  rows.push_back({kMenuProfileList, kEventEntryRightChosen,
                  [this](const ControlEventRecord& e) { OnProfileListEvent(true, static_cast<int>(e.param)); }});
  rows.push_back({kMenuProfileContext, kEventEntryChosen,
                  [this](const ControlEventRecord& e) { OnProfileMenuChosen(e); }});
}

// The press of this click closed whatever popups were open (CDlgBase::DismissPopups): when the
// list was among them, the click only closes it. The decision is taken at the press itself, so a
// list closed meanwhile by a click elsewhere never costs the next click on the button.
void ProfilesFeature::OnProfileButtonClicked() {
  if (context_.window.LastPressClosedPopup(kSlotProfileList)) {
    CloseProfilePopups();
    return;
  }
  const CControlBase* button = context_.window.Control(kControlProfileButton);
  if (!button) return;
  auto list = std::make_unique<CComboProfilePopup>(
      context_.ui, ListPopupPictures{L"skins\\header2_nr.png", L"skins\\header2_ov.png", {}, {}});
  const ProfileList shown = ReadProfileList(context_.state.config);
  for (int i = 0; i < kProfileCount; ++i) {
    const int slot = shown.slots[static_cast<size_t>(i)];
    const bool listed = i < shown.count && slot >= 0 && slot < kProfileCount;
    list->SetProfileName(i, listed ? ProfileName(context_.state.profiles[static_cast<size_t>(slot)]) : std::wstring());
    if (listed && slot == context_.state.currentProfile) list->SetCurrentEntry(i + 2);
  }
  const double scale = context_.state.env.displayScale;
  const ui::IntRect rect = PlaceProfileList(menus_.ScreenRectOf(*button), MenuSize(kProfileListEntries, scale), scale,
                                            WindowMenus::WorkArea());
  menus_.Open(kSlotProfileList, std::move(list), rect, kMenuProfileList, kControlProfileButton);
}

// The profile list: a choice of entry 2..6 (a profile) or 7 ("new"), or a right click on a profile.
void ProfilesFeature::OnProfileListEvent(bool right, int entry) {
  const ProfileList shown = ReadProfileList(context_.state.config);
  const int position = entry - 2;
  if (!right && entry == kProfileListEntries) {
    CloseProfilePopups();
    context_.controller.ScheduleProfileOperation(static_cast<std::uint8_t>(AddOperationCode(context_.state.config)), 0);
    return;
  }
  if (position < 0 || position >= shown.count) return;
  const int slot = shown.slots[static_cast<size_t>(position)];
  if (!right) {
    SwitchToProfileEntry(slot);
  } else {
    const double scale = context_.state.env.displayScale;
    const int rows = static_cast<int>(FunctionMenuOf(FunctionMenuId::kProfileContext).entries.size());
    const ui::IntRect rect = PlaceSubmenu(menus_.PopupRect(kSlotProfileList), entry, MenuSize(rows, scale), scale,
                                          WindowMenus::WorkArea());
    menus_.Open(kSlotProfileMenu, std::make_unique<CProfileRKeyPopup>(context_.ui), rect, kMenuProfileContext,
                kProfileMenuTagFirst + static_cast<UINT>(slot));
  }
}

// Carries out the switch as OnProfileChosen decides it.
void ProfilesFeature::SwitchToProfileEntry(int slot) {
  const CommandResult result = OnProfileChosen(context_.state, slot);
  if (result.refused) return;
  if (result.closePopups) CloseProfilePopups();
  if (result.refresh) RefreshFromProfile();
  // Reports the mouse sent before it has the new settings must not overwrite them.
  context_.controller.Session().Status().InputSkipCount = result.skipInputReports;
  for (DirtyGroup group : result.schedule) context_.controller.ScheduleUpload(group);
}

// The context menu's choice: byte 0 of the entry's record is the operation code; the tag names
// the profile.
void ProfilesFeature::OnProfileMenuChosen(const ControlEventRecord& event) {
  const auto choice = MenuSelection(FunctionMenuOf(FunctionMenuId::kProfileContext), static_cast<int>(event.param),
                                    context_.state.texts);
  if (!choice) return;
  const int slot = static_cast<int>(event.tag) - static_cast<int>(kProfileMenuTagFirst);
  CloseProfilePopups();
  context_.controller.ScheduleProfileOperation(choice->value[0], slot);
}

void ProfilesFeature::CloseProfilePopups() {
  context_.window.ClosePopup(kSlotProfileMenu);
  context_.window.ClosePopup(kSlotProfileList);
}

void ProfilesFeature::RunOperation(std::uint8_t opCode, int slot) {
  win::RunProfileOperation({context_.state, context_.ui, context_.window.Window(), *this}, opCode, slot);
}

bool ProfilesFeature::SaveAllSettings() { return context_.controller.SaveAllSettings(); }

void ProfilesFeature::RefreshFromProfile() { context_.window.RefreshFromProfile(); }

}  // namespace gm::win
