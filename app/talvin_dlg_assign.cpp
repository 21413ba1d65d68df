// Button assignment in the main window: the key combos open the main function menu, the menu opens
// its submenus beside itself, and a choice from any of them is stored on the combo's button through
// the assignment rules (assign/assignment_rules.h), which keep the mouse one left button. The menus
// report on the window's event queue (ui/wnd_popup.h) with their menu's id, tagged with the combo;
// the rows below take their reports.
#include <memory>
#include <utility>

#include "app/talvin_dlg.h"
#include "assign/assign_popups.h"
#include "assign/fire_key_dlg.h"
#include "assign/quick_launch_dlg.h"
#include "assign/shortcut_dlg.h"
#include "assign/popup_placement.h"
#include "dialogs/attention_dlg.h"
#include "macro/dialogs/macro_select_dlg.h"
#include "ui/combo_button.h"
#include "ui/program_messages.h"
#include "ui/wnd_popup.h"

namespace {

using gm::FunctionMenuId;
using gm::win::ControlEventRecord;

gm::ui::IntRect ToIntRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

int RowsOf(FunctionMenuId menu) { return static_cast<int>(gm::FunctionMenuOf(menu).entries.size()); }

// The id a function menu reports with.
UINT MenuIdOf(FunctionMenuId menu) { return gm::kMenuFunctionFirst + static_cast<UINT>(menu); }

// The submenus of the main function menu and their popups.
struct SubmenuRow {
  FunctionMenuId menu;
  std::unique_ptr<gm::win::CWndPopup> (*make)(const gm::ui::UiContext&);
};

template <typename Popup>
std::unique_ptr<gm::win::CWndPopup> Make(const gm::ui::UiContext& context) {
  return std::make_unique<Popup>(context);
}

constexpr SubmenuRow kSubmenus[] = {
    {FunctionMenuId::kDpi, &Make<gm::win::CDPIPopup>},
    {FunctionMenuId::kMultimedia, &Make<gm::win::CMultimediaPopup>},
    {FunctionMenuId::kDpiLock, &Make<gm::win::CDPILockPopup>},
    {FunctionMenuId::kWindows, &Make<gm::win::CWindowsManagePopup>},
    {FunctionMenuId::kOffice, &Make<gm::win::COfficePopup>},
};

}  // namespace

void CTalvinDlg::AddAssignmentCommands(std::vector<gm::win::EventHandler>& rows) {
  using namespace gm::win;
  // The extra rows 2019..2021 are never built; their ids open the menu like the others and store
  // nothing (StoreButtonChoice ignores them).
  for (UINT id = gm::kControlKeyComboFirst; id <= gm::kControlExtraKeyComboLast; ++id) {
    rows.push_back({id, kEventClicked, [this, id] { OnKeyComboClicked(id); }});
    // The mark on the mouse picture follows the hot control (UpdateMouseMark); entering and leaving
    // a combo only make it look again.
    rows.push_back({id, kEventEntered, [this] { UpdateMouseMark(); }});
    rows.push_back({id, kEventLeft, [this] { UpdateMouseMark(); }});
  }
  // The main function menu.
  const UINT main = MenuIdOf(FunctionMenuId::kMain);
  rows.push_back({main, kEventEntryPressed, [this] { RaiseAssignmentMenus(); }});
  rows.push_back({main, kEventEntryRested, [this] { ClosePopup(kSlotSubmenu); }});
  rows.push_back({main, kEventSubmenuAsked, [this](const ControlEventRecord& e) { OnSubmenuAsked(e); }});
  rows.push_back({main, kEventDialogAsked, [this](const ControlEventRecord& e) { OnDialogAsked(e); }});
  // A final choice of the main menu or a submenu; a menu that lost the activation releases its combo.
  for (FunctionMenuId menu : {FunctionMenuId::kMain, FunctionMenuId::kDpi, FunctionMenuId::kMultimedia,
                              FunctionMenuId::kDpiLock, FunctionMenuId::kWindows, FunctionMenuId::kOffice}) {
    rows.push_back({MenuIdOf(menu), kEventEntryChosen,
                    [this, menu](const ControlEventRecord& e) { OnMenuChoice(menu, e); }});
    rows.push_back({MenuIdOf(menu), kEventPopupDismissed,
                    [this](const ControlEventRecord& e) { ReleaseCombo(static_cast<UINT>(e.tag)); }});
  }
}

bool CTalvinDlg::OnAssignmentDialogMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case gm::msg::kShortcutChosen:
    case gm::msg::kQuickLaunchChosen:
    case gm::msg::kFireKeyChosen:
      OnDialogChoice(message, wParam, lParam);
      return true;
    case gm::msg::kMacroSelected:
      OnMacroSelected();
      return true;
    default:
      return false;
  }
}

gm::win::CComboButton* CTalvinDlg::ComboOf(UINT comboId) const {
  return dynamic_cast<gm::win::CComboButton*>(GetControl(comboId));
}

gm::ui::IntRect CTalvinDlg::ScreenRectOf(const gm::win::CControlBase& control) const {
  RECT r = control.GetRect();
  MapWindowPoints(Hwnd(), nullptr, reinterpret_cast<POINT*>(&r), 2);
  return ToIntRect(r);
}

gm::ui::IntRect CTalvinDlg::PopupRect(int slot) const {
  RECT r{};
  if (const gm::win::CWndPopup* popup = Popup(slot); popup && popup->Hwnd() && IsWindow(popup->Hwnd())) {
    GetWindowRect(popup->Hwnd(), &r);
  }
  return ToIntRect(r);
}

gm::ui::IntRect CTalvinDlg::WorkArea() {
  RECT area{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return ToIntRect(area);
}

void CTalvinDlg::OpenMenu(int slot, std::unique_ptr<gm::win::CWndPopup> popup, const gm::ui::IntRect& at, UINT id,
                          UINT_PTR tag) {
  OpenPopup(slot, std::move(popup), RECT{at.left, at.top, at.right, at.bottom}, id, tag);
}

void CTalvinDlg::OnKeyComboClicked(UINT comboId) {
  gm::win::CComboButton* combo = ComboOf(comboId);
  if (!combo) return;
  combo->SetOpen(true);
  combo->Invalidate();
  const double scale = state_->env.displayScale;
  const gm::ui::IntRect rect = gm::PlaceMainMenu(ScreenRectOf(*combo),
                                                 gm::MenuSize(RowsOf(gm::FunctionMenuId::kMain), scale), scale,
                                                 WorkArea());
  ClosePopup(kSlotSubmenu);
  OpenMenu(kSlotFunctionMenu, std::make_unique<gm::win::CComboPopup>(uiContext_), rect,
           MenuIdOf(FunctionMenuId::kMain), comboId);
}

// A press on the main menu's first entries only raises the open menus above other windows.
void CTalvinDlg::RaiseAssignmentMenus() {
  for (int slot : {kSlotFunctionMenu, kSlotSubmenu}) {
    if (const gm::win::CWndPopup* popup = Popup(slot); popup && popup->Hwnd() && IsWindow(popup->Hwnd())) {
      SetWindowPos(popup->Hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
}

// The pointer rests on a main-menu entry with a submenu: the submenu opens beside it.
void CTalvinDlg::OnSubmenuAsked(const ControlEventRecord& event) {
  const int entry = static_cast<int>(event.param);
  const gm::MenuEntry* asked = gm::MenuEntryAt(gm::FunctionMenuOf(FunctionMenuId::kMain), entry);
  if (!asked) return;
  for (const SubmenuRow& row : kSubmenus) {
    if (row.menu != asked->submenu) continue;
    const double scale = state_->env.displayScale;
    const gm::ui::IntRect rect = gm::PlaceSubmenu(PopupRect(kSlotFunctionMenu), entry,
                                                  gm::MenuSize(RowsOf(row.menu), scale), scale, WorkArea());
    // The slot holds one submenu: opening this one closes the other.
    OpenMenu(kSlotSubmenu, row.make(uiContext_), rect, MenuIdOf(row.menu), event.tag);
    return;
  }
}

// A final choice of `menu`: the entry's record is stored on the combo the menu was opened for.
void CTalvinDlg::OnMenuChoice(FunctionMenuId menu, const ControlEventRecord& event) {
  const auto record = gm::MenuSelection(gm::FunctionMenuOf(menu), static_cast<int>(event.param), state_->texts);
  if (!record) return;
  gm::AssignmentChoice choice;
  choice.record = *record;
  StoreButtonChoice(static_cast<UINT>(event.tag), choice);
}

void CTalvinDlg::StoreButtonChoice(UINT comboId, const gm::AssignmentChoice& choice) {
  const int button = static_cast<int>(comboId) - gm::kControlKeyComboFirst;
  if (button >= 0 && button < gm::kKeyComboCount) {
    gm::ProfileRecord& record = state_->CurrentRecord();
    gm::StoreChoice(record, button, choice);
    const gm::GuardOutcome outcome = gm::ApplyLeftButtonGuard(record, button, state_->texts);
    if (gm::win::CComboButton* combo = ComboOf(comboId)) {
      combo->SetCaption(record.KeyAssignments[static_cast<size_t>(button)].KeyName);
    }
    if (outcome == gm::GuardOutcome::kUpload) {
      controller_->ScheduleUpload(gm::DirtyGroup::kKeyMap);
    } else {
      controller_->ScheduleAssignmentRejectedNotice();  // nothing is uploaded
    }
  }
  CloseAssignmentPopups();
  ReleaseCombo(comboId);
}

void CTalvinDlg::CloseAssignmentPopups() {
  ClosePopup(kSlotSubmenu);
  ClosePopup(kSlotFunctionMenu);
}

void CTalvinDlg::ReleaseCombo(UINT comboId) {
  if (gm::win::CComboButton* combo = ComboOf(comboId)) {
    combo->SetOpen(false);
    combo->Invalidate();
  }
}

// A dialog entry of the main menu: the menus close, and the dialog runs once they have gone.
void CTalvinDlg::OnDialogAsked(const ControlEventRecord& event) {
  const gm::MenuEntry* asked =
      gm::MenuEntryAt(gm::FunctionMenuOf(FunctionMenuId::kMain), static_cast<int>(event.param));
  if (!asked) return;
  const auto comboId = static_cast<UINT>(event.tag);
  CloseAssignmentPopups();
  ReleaseCombo(comboId);
  RunLater([this, dialog = asked->dialog, comboId] { RunAssignmentDialog(dialog, comboId); });
}

// The key combination, rapid-fire and program-launch dialogs report their choice while they run
// (OnDialogChoice); the macro selection dialog has its own rules (RunMacroSelect).
void CTalvinDlg::RunAssignmentDialog(gm::AssignmentDialog dialog, UINT comboId) {
  if (dialog == gm::AssignmentDialog::kMacroSelect) {
    RunMacroSelect(comboId);
    return;
  }
  dialogCombo_ = comboId;
  switch (dialog) {
    case gm::AssignmentDialog::kShortcut: {
      gm::win::CShortcutDlg dlg(uiContext_, Hwnd(), uiContext_.ProgramFile(L"KeyboardHook.dll"));
      dlg.DoModal();
      break;
    }
    case gm::AssignmentDialog::kFireKey: {
      gm::win::CFireKeyDlg dlg(uiContext_, Hwnd());
      dlg.DoModal();
      break;
    }
    case gm::AssignmentDialog::kQuickLaunch: {
      gm::win::CQuickLaunchDlg dlg(uiContext_, Hwnd());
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
void CTalvinDlg::OnDialogChoice(UINT message, WPARAM path, LPARAM record) {
  if (!record || dialogCombo_ == 0) return;
  const auto& selection = *reinterpret_cast<const gm::SelectionRecord*>(record);
  gm::AssignmentChoice choice;
  if (message == gm::msg::kQuickLaunchChosen) {
    choice = gm::LaunchReportChoice(selection, path ? reinterpret_cast<const wchar_t*>(path) : L"");
  } else {
    choice.record = selection;
  }
  StoreButtonChoice(dialogCombo_, choice);
}

// The macro selection dialog: a button without a macro may take one only while a device macro
// slot is free. The dialog reports a confirmed choice with msg::kMacroSelected before it closes,
// after it has set the window's selected library item.
void CTalvinDlg::RunMacroSelect(UINT comboId) {
  const int button = static_cast<int>(comboId) - gm::kControlKeyComboFirst;
  gm::ProfileRecord& record = state_->CurrentRecord();
  controller_->Session().Mapping().ResolveMacroSlots(record);
  if (!gm::MacroAssignmentAllowed(record, button, controller_->Session().Mapping().MacroSlotNext())) {
    gm::win::CAttentionDlg notice(uiContext_, std::wstring(gm::kMacroLimitTitle), std::wstring(gm::kMacroLimitText),
                                  Hwnd());
    notice.DoModal();
    return;
  }
  macroAskingCombo_ = comboId;
  gm::win::CMacroSelectDlg dialog(uiContext_, Hwnd(), state_->library, state_->selectedLocation);
  dialog.DoModal();
  macroAskingCombo_ = 0;
}

// The selection dialog's confirm: the selected library item goes to the button that asked.
void CTalvinDlg::OnMacroSelected() {
  if (!macroAskingCombo_) return;
  const gm::MacroItem* item = std::as_const(state_->library).ItemAt(state_->selectedLocation);
  StoreButtonChoice(macroAskingCombo_, gm::MacroSelectionChoice(item, state_->texts));
}
