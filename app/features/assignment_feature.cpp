#include "app/features/assignment_feature.h"

#include <memory>
#include <utility>

#include "app/app_state.h"
#include "app/main_controller.h"
#include "app/main_ids.h"
#include "app/main_layout.h"
#include "assign/assign_popups.h"
#include "assign/fire_key_dlg.h"
#include "assign/popup_placement.h"
#include "assign/quick_launch_dlg.h"
#include "assign/shortcut_dlg.h"
#include "dialogs/attention_dlg.h"
#include "macro/dialogs/macro_select_dlg.h"
#include "ui/combo_button.h"
#include "assign/assign_messages.h"
#include "macro/dialogs/macro_messages.h"
#include "ui/wnd_popup.h"

namespace gm::win {
namespace {

int RowsOf(FunctionMenuId menu) { return static_cast<int>(FunctionMenuOf(menu).entries.size()); }

// The id a function menu reports with.
UINT MenuIdOf(FunctionMenuId menu) { return kMenuFunctionFirst + static_cast<UINT>(menu); }

// The submenus of the main function menu and their popups.
struct SubmenuRow {
  FunctionMenuId menu;
  std::unique_ptr<CWndPopup> (*make)(const ui::UiContext&);
};

template <typename Popup>
std::unique_ptr<CWndPopup> Make(const ui::UiContext& context) {
  return std::make_unique<Popup>(context);
}

constexpr SubmenuRow kSubmenus[] = {
    {FunctionMenuId::kDpi, &Make<CDPIPopup>},
    {FunctionMenuId::kMultimedia, &Make<CMultimediaPopup>},
    {FunctionMenuId::kDpiLock, &Make<CDPILockPopup>},
    {FunctionMenuId::kWindows, &Make<CWindowsManagePopup>},
    {FunctionMenuId::kOffice, &Make<COfficePopup>},
};

}  // namespace

void AssignmentFeature::AddHandlers(std::vector<EventHandler>& rows) {
  // The extra rows 2019..2021 are never built; their ids open the menu like the others and store
  // nothing (StoreButtonChoice ignores them).
  for (UINT id = kControlKeyComboFirst; id <= kControlExtraKeyComboLast; ++id) {
    rows.push_back({id, kEventClicked, [this, id] { OnKeyComboClicked(id); }});
  }
  // The main function menu.
  const UINT main = MenuIdOf(FunctionMenuId::kMain);
  rows.push_back({main, kEventEntryPressed, [this] { RaiseMenus(); }});
  rows.push_back({main, kEventEntryRested, [this] { context_.window.ClosePopup(kSlotSubmenu); }});
  rows.push_back({main, kEventSubmenuAsked, [this](const ControlEventRecord& e) { OnSubmenuAsked(e); }});
  rows.push_back({main, kEventDialogAsked, [this](const ControlEventRecord& e) { OnDialogAsked(e); }});
  // A final choice of the main menu or a submenu; a menu that lost the activation releases its combo.
  const auto addChoiceRows = [&](FunctionMenuId menu) {
    rows.push_back({MenuIdOf(menu), kEventEntryChosen,
                    [this, menu](const ControlEventRecord& e) { OnMenuChoice(menu, e); }});
    rows.push_back({MenuIdOf(menu), kEventPopupDismissed,
                    [this](const ControlEventRecord& e) { ReleaseCombo(static_cast<UINT>(e.tag)); }});
  };
  addChoiceRows(FunctionMenuId::kMain);
  for (const SubmenuRow& submenu : kSubmenus) addChoiceRows(submenu.menu);
}

bool AssignmentFeature::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case msg::kShortcutChosen:
    case msg::kQuickLaunchChosen:
    case msg::kFireKeyChosen:
      OnDialogChoice(message, wParam, lParam);
      result = 0;
      return true;
    case msg::kMacroSelected:
      OnMacroSelected();
      result = 0;
      return true;
    default:
      return false;
  }
}

CComboButton* AssignmentFeature::ComboOf(UINT comboId) const {
  return dynamic_cast<CComboButton*>(context_.window.Control(comboId));
}

void AssignmentFeature::OnKeyComboClicked(UINT comboId) {
  CComboButton* combo = ComboOf(comboId);
  if (!combo) return;
  combo->SetOpen(true);
  combo->Invalidate();
  const double scale = context_.state.env.displayScale;
  const ui::IntRect rect = PlaceMainMenu(menus_.ScreenRectOf(*combo), MenuSize(RowsOf(FunctionMenuId::kMain), scale),
                                         scale, WindowMenus::WorkArea());
  context_.window.ClosePopup(kSlotSubmenu);
  menus_.Open(kSlotFunctionMenu, std::make_unique<CComboPopup>(context_.ui), rect, MenuIdOf(FunctionMenuId::kMain),
              comboId);
}

// A press on the main menu's first entries only raises the open menus above other windows.
void AssignmentFeature::RaiseMenus() {
  for (int slot : {kSlotFunctionMenu, kSlotSubmenu}) {
    if (const CWndPopup* popup = context_.window.Popup(slot); popup && popup->Hwnd() && IsWindow(popup->Hwnd())) {
      SetWindowPos(popup->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

// The pointer rests on a main-menu entry with a submenu: the submenu opens beside it.
void AssignmentFeature::OnSubmenuAsked(const ControlEventRecord& event) {
  const int entry = static_cast<int>(event.param);
  const MenuEntry* asked = MenuEntryAt(FunctionMenuOf(FunctionMenuId::kMain), entry);
  if (!asked) return;
  for (const SubmenuRow& row : kSubmenus) {
    if (row.menu != asked->submenu) continue;
    const double scale = context_.state.env.displayScale;
    const ui::IntRect rect = PlaceSubmenu(menus_.PopupRect(kSlotFunctionMenu), entry, MenuSize(RowsOf(row.menu), scale),
                                          scale, WindowMenus::WorkArea());
    // The slot holds one submenu: opening this one closes the other.
    menus_.Open(kSlotSubmenu, row.make(context_.ui), rect, MenuIdOf(row.menu), event.tag);
    return;
  }
}

// A final choice of `menu`: the entry's record is stored on the combo the menu was opened for.
void AssignmentFeature::OnMenuChoice(FunctionMenuId menu, const ControlEventRecord& event) {
  const auto record = MenuSelection(FunctionMenuOf(menu), static_cast<int>(event.param), context_.state.texts);
  if (!record) return;
  AssignmentChoice choice;
  choice.record = *record;
  StoreButtonChoice(static_cast<UINT>(event.tag), choice);
}

void AssignmentFeature::StoreButtonChoice(UINT comboId, const AssignmentChoice& choice) {
  const int button = static_cast<int>(comboId) - kControlKeyComboFirst;
  if (button >= 0 && button < kKeyComboCount) {
    ProfileRecord& record = context_.state.CurrentRecord();
    StoreChoice(record, button, choice);
    const GuardOutcome outcome = ApplyLeftButtonGuard(record, button, context_.state.texts);
    if (CComboButton* combo = ComboOf(comboId)) {
      combo->SetCaption(record.KeyAssignments[static_cast<size_t>(button)].KeyName);
    }
    if (outcome == GuardOutcome::kUpload) {
      context_.controller.ScheduleUpload(DirtyGroup::kKeyMap);
    } else {
      context_.controller.ScheduleAssignmentRejectedNotice();  // nothing is uploaded
    }
  }
  CloseMenus();
  ReleaseCombo(comboId);
}

void AssignmentFeature::CloseMenus() {
  context_.window.ClosePopup(kSlotSubmenu);
  context_.window.ClosePopup(kSlotFunctionMenu);
}

void AssignmentFeature::ReleaseCombo(UINT comboId) {
  if (CComboButton* combo = ComboOf(comboId)) {
    combo->SetOpen(false);
    combo->Invalidate();
  }
}

// A dialog entry of the main menu: the menus close, and the dialog runs once they have gone.
void AssignmentFeature::OnDialogAsked(const ControlEventRecord& event) {
  const MenuEntry* asked = MenuEntryAt(FunctionMenuOf(FunctionMenuId::kMain), static_cast<int>(event.param));
  if (!asked) return;
  const auto comboId = static_cast<UINT>(event.tag);
  CloseMenus();
  ReleaseCombo(comboId);
  context_.window.RunLater([this, dialog = asked->dialog, comboId] { RunDialog(dialog, comboId); });
}

// The key combination, rapid-fire and program-launch dialogs report their choice while they run
// (OnDialogChoice); the macro selection dialog has its own rules (RunMacroSelect).
void AssignmentFeature::RunDialog(AssignmentDialog dialog, UINT comboId) {
  if (dialog == AssignmentDialog::kMacroSelect) {
    RunMacroSelect(comboId);
    return;
  }
  dialogCombo_ = comboId;
  switch (dialog) {
    case AssignmentDialog::kShortcut: {
      CShortcutDlg dlg(context_.ui, context_.window.Window(), context_.ui.ProgramFile(L"KeyboardHook.dll"));
      dlg.DoModal();
      break;
    }
    case AssignmentDialog::kFireKey: {
      CFireKeyDlg dlg(context_.ui, context_.window.Window());
      dlg.DoModal();
      break;
    }
    case AssignmentDialog::kQuickLaunch: {
      CQuickLaunchDlg dlg(context_.ui, context_.window.Window());
      dlg.DoModal();
      break;
    }
    default:
      break;
  }
  dialogCombo_ = 0;
}

// lParam the dialog's selection record; for the program launch wParam its path. Both are valid for
// the duration of this call. A report when no dialog runs has no combo and is dropped.
void AssignmentFeature::OnDialogChoice(UINT message, WPARAM path, LPARAM record) {
  if (!record || dialogCombo_ == 0) return;
  const auto& selection = *reinterpret_cast<const SelectionRecord*>(record);
  AssignmentChoice choice;
  if (message == msg::kQuickLaunchChosen) {
    choice = LaunchReportChoice(selection, path ? reinterpret_cast<const wchar_t*>(path) : L"");
  } else {
    choice.record = selection;
  }
  StoreButtonChoice(dialogCombo_, choice);
}

// The macro selection dialog: a button without a macro may take one only while a device macro
// slot is free. The dialog reports a confirmed choice with msg::kMacroSelected before it closes,
// after it has set the window's selected library item.
void AssignmentFeature::RunMacroSelect(UINT comboId) {
  const int button = static_cast<int>(comboId) - kControlKeyComboFirst;
  ProfileRecord& record = context_.state.CurrentRecord();
  context_.controller.Session().Mapping().ResolveMacroSlots(record);
  if (!MacroAssignmentAllowed(record, button, context_.controller.Session().Mapping().MacroSlotNext())) {
    CAttentionDlg notice(context_.ui, std::wstring(kMacroLimitTitle), std::wstring(kMacroLimitText),
                         context_.window.Window());
    notice.DoModal();
    return;
  }
  dialogCombo_ = comboId;
  CMacroSelectDlg dialog(context_.ui, context_.window.Window(), context_.state.library, context_.state.selectedLocation);
  dialog.DoModal();
  dialogCombo_ = 0;
}

// The selection dialog's confirm: the selected library item goes to the button that asked.
void AssignmentFeature::OnMacroSelected() {
  if (!dialogCombo_) return;
  const MacroItem* item = std::as_const(context_.state.library).ItemAt(context_.state.selectedLocation);
  StoreButtonChoice(dialogCombo_, MacroSelectionChoice(item, context_.state.texts));
}

}  // namespace gm::win
