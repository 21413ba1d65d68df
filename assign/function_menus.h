#pragma once
// The selection menus of the program as tables: the main function menu of a button, its five
// submenus (DPI functions, multimedia, office, Windows management, DPI lock), the profile list
// and the profile context menu. Each entry says what it is labelled with and what choosing it
// does; the reactions below turn a hover, press or release on an entry into what the menu reports
// to its owner. The popups (assign/assign_popups.h) draw these tables and report on the owner's
// event queue; the rules live here so they are tested natively. Portable: no windows.h.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "settings/language.h"
#include "settings/profile_record.h"

namespace gm {

// What a popup reports for a final choice: the name to show and store, and the function code.
struct SelectionRecord {
  std::wstring name;
  ThreeBytes value{};
  friend bool operator==(const SelectionRecord&, const SelectionRecord&) = default;
};

enum class EntryAction {
  kFinal,    // choosing it reports a selection record
  kSubmenu,  // resting on it asks the owner to open its submenu; releasing does nothing
  kDialog,   // releasing on it asks the owner to run its dialog
};

enum class FunctionMenuId { kMain, kDpi, kMultimedia, kOffice, kWindows, kDpiLock, kProfileContext };

// The dialogs an entry of the main menu runs for its button.
enum class AssignmentDialog { kNone, kFireKey, kMacroSelect, kShortcut, kQuickLaunch };

struct MenuEntry {
  int text = -1;                  // language text of the label, or -1 for the fixed label
  const wchar_t* label = nullptr; // fixed label (the DPI lock values)
  EntryAction action = EntryAction::kFinal;
  ThreeBytes value{};             // result of a final entry
  FunctionMenuId submenu = FunctionMenuId::kMain;     // the submenu a submenu entry opens
  AssignmentDialog dialog = AssignmentDialog::kNone;  // the dialog a dialog entry runs
};

struct FunctionMenu {
  int kind = 0;                   // popup kind (which menu it is)
  std::span<const MenuEntry> entries;
  bool reportsHover = false;      // resting on an entry tells the owner (the main menu only)
  int pressEntries = 0;           // a press on entries 1..pressEntries asks the owner to raise its popups
  bool namePrefixed = false;      // the name is texts[36] + "-" + the label (DPI lock)
};

const FunctionMenu& FunctionMenuOf(FunctionMenuId id);

// Label of an entry: its language text or its fixed label.
std::wstring EntryLabel(const MenuEntry& entry, const LanguageTable& texts);

// Entry `entry` (1-based) of `menu`, or null when out of range.
const MenuEntry* MenuEntryAt(const FunctionMenu& menu, int entry);

// The record a final entry (1-based) reports; nothing for another entry or one out of range.
std::optional<SelectionRecord> MenuSelection(const FunctionMenu& menu, int entry, const LanguageTable& texts);

// What a menu reports to its owner about one of its entries (1-based); the owner finds the
// entry's submenu, dialog or record in the menu's table.
enum class MenuEvent {
  kChosen,        // a final choice
  kRightChosen,   // a right-button choice (the profile list's context menu)
  kRested,        // the pointer rests on an entry without a submenu
  kPressed,       // a press on one of the main menu's first entries: the owner raises its popups
  kSubmenuAsked,  // the pointer rests on an entry that opens a submenu
  kDialogAsked,   // a release on an entry that runs a dialog
};
struct MenuReport {
  MenuEvent event = MenuEvent::kChosen;
  int entry = 0;
  friend bool operator==(const MenuReport&, const MenuReport&) = default;
};

// Resting on entry `entry`: the main menu reports kSubmenuAsked for a submenu entry, else
// kRested; the submenus report nothing.
std::optional<MenuReport> HoverReaction(const FunctionMenu& menu, int entry);
// Pressing on entry `entry`: the main menu's entries 1..4 report kPressed.
std::optional<MenuReport> PressReaction(const FunctionMenu& menu, int entry);
// Releasing on entry `entry`: a submenu entry reports nothing, a dialog entry kDialogAsked, a
// final entry kChosen.
std::optional<MenuReport> ReleaseReaction(const FunctionMenu& menu, int entry);

// The profile list: entry 1 is its caption, entries 2..6 the five profiles, entry 7 "new".
inline constexpr int kProfileListKind = 7;
inline constexpr int kProfileListEntries = 7;
inline constexpr int kProfileListCaptionText = 10;
inline constexpr int kProfileListAddText = 200;
// The placeholder name of profile entry 2 + i before the owner names it.
std::wstring DefaultProfileEntryName(int i);
// A left (or right) release on profile list entry `entry` whose text is `text`: left on 2..7 with
// a text reports kChosen, right on 2..6 kRightChosen.
std::optional<MenuReport> ProfileListReaction(int entry, bool right, const std::wstring& text);

}  // namespace gm
