#include "macro/macro_manager_dlg.h"

#include <algorithm>
#include <utility>

#include "assign/popup_placement.h"
#include "dialogs/attention_dlg.h"
#include "dialogs/confirm_dlg.h"
#include "macro/library_file.h"
#include "macro/manager_import_export.h"
#include "macro/manager_popups.h"
#include "settings/language_indexes.h"
#include "ui/buttons.h"
#include "ui/combo_button.h"
#include "ui/dialog_controls.h"
#include "ui/edit_box.h"
#include "macro/dialogs/macro_lists.h"
#include "ui/selector_buttons.h"
#include "ui/wnd_popup.h"
#include "macro/hook/hook_messages.h"

namespace gm::win {
namespace {

using D = CMacroManagerDlg;

constexpr DialogFrame kFrame{528, 365, L"skins\\Frame_Macro_Manager.bmp"};

// The two panels behind the lists, in design units.
constexpr LayoutRect kTreePanel{24, 53, 169, 324};
constexpr LayoutRect kActionPanel{189, 53, 334, 324};
// The lists and their scroll bars inside the panels.
constexpr LayoutRect kTreeRect{26, 55, 152, 322};
constexpr LayoutRect kTreeScrollRect{153, 55, 167, 322};
constexpr LayoutRect kActionRect{191, 55, 317, 322};
constexpr LayoutRect kActionScrollRect{318, 55, 332, 322};
constexpr COLORREF kPanelFrame = 0x6E6E6E;

// Popup slots of the three menus.
constexpr int kInsertSlot = 0;
constexpr int kTreeMenuSlot = 1;
constexpr int kMoveSlot = 2;

constexpr ui::ControlSpec Check(int id, LayoutRect rect, std::array<const wchar_t*, 4> pictures, int text) {
  ui::ControlSpec s;
  s.id = id;
  s.kind = ui::ControlClass::kCaptionBar;
  s.rect = rect;
  s.pictures = pictures;
  s.textIndex = text;
  s.textMargin = 34;
  s.layer = 1;
  return s;
}

constexpr ui::ControlSpec Combo(int id, LayoutRect rect) {
  ui::ControlSpec s;
  s.id = id;
  s.kind = ui::ControlClass::kComboButton;
  s.rect = rect;
  s.pictures = {L"skins\\combo2_nr.png", L"skins\\combo2_ov.png"};
  s.layer = 1;
  return s;
}

// The labels beside the check box and the radio buttons reach to 10 units from the right edge.
constexpr int kLabelWidth = 148;

constexpr std::array<const wchar_t*, 4> kRecordPictures{L"skins\\record_nr.png", L"skins\\record_ov.png",
                                                        L"skins\\record_dn.png", nullptr};

constexpr ui::ControlSpec kControls[] = {
    ui::CloseCross(D::kClose, 505),
    ui::TextLine(D::kTitle, {21, 8, 380, 30}, ui::TextAlign::kLeft, kTextMacroManager),
    ui::TextLine(D::kTreeLabel, {24, 33, 169, 51}, ui::TextAlign::kLeft, kTextMacroListLabel),
    ui::TextLine(D::kActionLabel, {189, 33, 334, 51}, ui::TextAlign::kLeft, kTextActionListLabel),
    ui::CaptionButton(D::kNewMacro, {24, 332, 94, 352}, kTextNewButton),
    ui::CaptionButton(D::kDeleteItem, {99, 332, 169, 352}, kTextDeleteButton),
    Combo(D::kInsertAction, {350, 55, 510, 76}),
    ui::CaptionButton(D::kChangeAction, {350, 85, 425, 105}, kTextEditButton),
    ui::CaptionButton(D::kDeleteAction, {435, 85, 510, 105}, kTextDeleteButton),
    Check(D::kRecord, {350, 125, 510, 147}, kRecordPictures, kTextRecord),
    ui::CheckBox(D::kRecordDelays, 350, 158),
    ui::BoxLabel(D::kRecordDelaysLabel, 350, 158, kLabelWidth, nullptr, kTextRecordDelays),
    ui::TextLine(D::kReplayLabel, {350, 190, 510, 208}, ui::TextAlign::kLeft, kTextReplayModeLabel),
    ui::RadioButton(D::kReplayHeld, 350, 213),
    ui::BoxLabel(D::kReplayHeld + 100, 350, 213, kLabelWidth, nullptr, kTextReplayWhileHeld),
    ui::RadioButton(D::kReplayToggle, 350, 235),
    ui::BoxLabel(D::kReplayToggle + 100, 350, 235, kLabelWidth, nullptr, kTextReplayToggle),
    ui::RadioButton(D::kReplayCount, 350, 257),
    ui::BoxLabel(D::kReplayCount + 100, 350, 257, kLabelWidth, nullptr, kTextReplayCount),
    ui::EditLine(D::kLoopCount, {370, 280, 420, 300}, 9),
    ui::TextLine(D::kTimesLabel, {425, 280, 510, 300}, ui::TextAlign::kLeft, kTextTimesLabel),
    ui::CaptionButton(D::kOk, {350, 332, 425, 352}, kTextMacroManagerButton1),
    ui::CaptionButton(D::kCancel, {435, 332, 510, 352}, kTextMacroManagerButton2),
};

// Every control that recording disables (all but the record button).
constexpr UINT kEditingControls[] = {D::kClose,         D::kOk,        D::kCancel,       D::kNewMacro,     D::kDeleteItem,
                                     D::kTree,          D::kRecordDelays,  D::kActions,      D::kTreeScroll,   D::kActionScroll,
                                     D::kChangeAction,  D::kDeleteAction,  D::kReplayHeld,   D::kReplayToggle, D::kReplayCount,
                                     D::kInsertAction};

// The replay mode each radio button stands for.
ReplayMode ModeOfRadio(UINT radio) {
  switch (radio) {
    case D::kReplayHeld: return ReplayMode::kWhileHeld;
    case D::kReplayToggle: return ReplayMode::kToggle;
    default: return ReplayMode::kRepeat;
  }
}

UINT RadioOfMode(ReplayMode mode) {
  switch (mode) {
    case ReplayMode::kWhileHeld: return D::kReplayHeld;
    case ReplayMode::kToggle: return D::kReplayToggle;
    default: return D::kReplayCount;
  }
}

}  // namespace

CMacroManagerDlg::CMacroManagerDlg(const ui::UiContext& context, HWND parent, MacroManagerModel model,
                                   std::unique_ptr<ManagerSubdialogs> dialogs)
    : CDlgBase(context, parent),
      model_(std::move(model)),
      dialogs_(dialogs ? std::move(dialogs) : MakeManagerDialogs(context, [this] { return Hwnd(); })),
      editor_(model_.library, model_.selection, *dialogs_),
      keyHook_(context.ProgramFile(L"KeyboardHook.dll")),
      cancelPoint_(LibraryText(model_.library, MacroItemLocation::None())) {
  Declare(kFrame, kControls, kIgnoreEnter | kIgnoreEscape);
  std::vector<EventHandler> rows{
      {kClose, kEventClicked, [this] { OnCloseButton(); }},
      {kOk, kEventClicked, [this] { OnCloseButton(); }},
      {kCancel, kEventClicked, [this] { OnCancelButton(); }},
      {kNewMacro, kEventClicked, [this] { NewItem(false); }},
      {kDeleteItem, kEventClicked, [this] { DeleteItem(); }},
      {kTree, kEventClicked, [this] { OnTreeSelected(); }},
      {kTree, kEventDoubleClick, [this] { OnTreeActivated(); }},
      {kTree, kEventRightClick, [this](const ControlEventRecord& event) { OnTreeRightClick(event.at); }},
      {kActions, kEventClicked, [this] { OnActionSelected(); }},
      {kActions, kEventRightClick, [this](const ControlEventRecord& event) { OnActionRightClick(event.at); }},
      {kActions, kEventDoubleClick, [this] { ChangeAction(); }},
      {kInsertAction, kEventClicked,
       [this] {
         const RECT r = GetControl(kInsertAction)->GetRect();
         OpenMenu(kInsertSlot, std::make_unique<CComboActionInsertPopup>(context_), {r.left, r.bottom},
                  kInsertMenu);
       }},
      MenuChoiceRow(kInsertMenu, &CMacroManagerDlg::InsertAction),
      MenuChoiceRow(kTreeMenu, &CMacroManagerDlg::RunTreeCommand),
      MenuChoiceRow(kMoveMenu, &CMacroManagerDlg::MoveAction),
      {kChangeAction, kEventClicked, [this] { ChangeAction(); }},
      {kDeleteAction, kEventClicked, [this] { DeleteAction(); }},
      {kRecord, kEventClicked, [this] { OnRecordClicked(); }},
      {kReplayHeld, kEventClicked, [this] { OnReplayMode(ReplayMode::kWhileHeld); }},
      {kReplayToggle, kEventClicked, [this] { OnReplayMode(ReplayMode::kToggle); }},
      {kReplayCount, kEventClicked, [this] { OnReplayMode(ReplayMode::kRepeat); }},
  };
  treeList_.AddBarRows(rows, kTreeScroll, [this] { Repaint(); });
  actionList_.AddBarRows(rows, kActionScroll, [this] { Repaint(); });
  SetHandlers(std::move(rows));
}

CMacroManagerDlg::~CMacroManagerDlg() {
  // The hooks report to this window: they end with it.
  mouseHook_.Remove();
  keyHook_.Stop();
}

void CMacroManagerDlg::CreateControls(const RECT& client) {
  CDlgBase::CreateControls(client);
  tree_ = treeList_.Create(*this, std::make_unique<CEditShowList>(*this, kTree, Scaled(kTreeRect), model_.library),
                           kTreeScroll, Scaled(kTreeScrollRect));
  actions_ = actionList_.Create(*this, std::make_unique<CImageShowList>(*this, kActions, Scaled(kActionRect)),
                                kActionScroll, Scaled(kActionScrollRect));
  record_ = dynamic_cast<CCheckButton*>(GetControl(kRecord));
  recordDelays_ = dynamic_cast<CCheckButton*>(GetControl(kRecordDelays));
  loopCount_ = dynamic_cast<CEditBox*>(GetControl(kLoopCount));
  for (UINT id : {kReplayHeld, kReplayToggle, kReplayCount}) {
    if (auto* radio = dynamic_cast<CRadioButton*>(GetControl(id))) radio->SetGroup(&replay_);
  }
  if (auto* combo = dynamic_cast<CComboButton*>(GetControl(kInsertAction))) combo->SetCaption(context_.Text(kTextLeftClick));
}

BOOL CMacroManagerDlg::OnInitDialog() {
  CDlgBase::OnInitDialog();
  // A selection left over from the selection dialog may point anywhere: keep it only if it shows.
  if (!model_.library.ItemAt(model_.selection) || !model_.library.ItemAt(model_.selection)->IsUsed())
    model_.selection = MacroItemLocation::None();
  SelectionChanged();
  return TRUE;
}

void CMacroManagerDlg::DrawWindow(HDC dc, const RECT& client) {
  CDlgBase::DrawWindow(dc, client);
  for (const LayoutRect& panel : {kTreePanel, kActionPanel}) {
    const RECT r = Scaled(panel);
    ScopedBrush brush(CreateSolidBrush(kPanelFrame));
    FrameRect(dc, &r, brush.Get());
  }
}

bool CMacroManagerDlg::OnDialogMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case msg::kKeyReport:
      recorder_.RecordKey(static_cast<std::uint32_t>(wParam), static_cast<std::uint32_t>(lParam));
      return true;
    case WM_MOUSEWHEEL: {
      const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      OnWheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA, screen);
      result = 0;
      return true;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kLoopCount && HIWORD(wParam) == EN_CHANGE) {
        OnLoopCountChanged();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// ---- recorder host ----

bool CMacroManagerDlg::StartKeyHook() { return keyHook_.Start(Hwnd()) == CKeyboardHookLibrary::Status::kReady; }
void CMacroManagerDlg::StopKeyHook() { keyHook_.Stop(); }

bool CMacroManagerDlg::InstallMouseHook() {
  return mouseHook_.Install([this](std::uint32_t code, std::uint32_t stamp) { recorder_.RecordMouse(code, stamp); },
                            [this] { return record_ && record_->State() != 0; });
}

void CMacroManagerDlg::RemoveMouseHook() { mouseHook_.Remove(); }

void CMacroManagerDlg::SetControlsEnabled(bool enabled) {
  for (UINT id : kEditingControls) {
    if (CControlBase* c = GetControl(id)) c->SetDisabled(!enabled);
  }
  if (loopCount_) {
    if (!enabled) SendMessageW(loopCount_->EditWindow(), WM_KILLFOCUS, 0, 0);
    EnableWindow(loopCount_->EditWindow(), enabled);
  }
  Repaint();
}

void CMacroManagerDlg::ResetActionList() {
  selectedAction_ = -1;
  RefreshActions();
}

void CMacroManagerDlg::ShowActionListEnd() { RefreshActions(true); }

bool CMacroManagerDlg::RecordDelays() const { return recordDelays_ && recordDelays_->Checked(); }

// The end of a recording, reached inside the mouse hook too: a failure's notice, a modal loop,
// waits for a posted message.
void CMacroManagerDlg::SaveLibrary() {
  if (!WriteLibrary()) RunLater([this] { Notice(kTextLibrarySaveFailed); });
}

void CMacroManagerDlg::RefuseStart() {
  if (record_) record_->SetChecked(false);
  Repaint();
  Notice(kTextSelectMacroFirst);
}

// Reached inside the mouse hook as well as from a key report: the notice, a modal loop, waits for
// a posted message.
void CMacroManagerDlg::LimitReached() {
  if (record_) record_->SetChecked(false);
  RefreshActions(true);
  Repaint();
  RunLater([this] { Notice(kTextRecordingLimit); });
}

void CMacroManagerDlg::HookFailed() {
  if (record_) record_->SetChecked(false);
  Repaint();
  Notice(kTextRecordHookFailed);
}

// ---- commands ----

// OK and the close cross keep the edits: the library file is written. A write that fails (the
// file held by another program beyond the write's retries, a full disk) loses nothing: the user
// is told, the edits stay in the library the main window keeps, and the next close writes them.
void CMacroManagerDlg::OnCloseButton() {
  recorder_.Stop();
  if (!WriteLibrary()) Notice(kTextLibrarySaveFailed);
  model_.selection = MacroItemLocation::None();
  Close(IDOK);
}

// Cancel drops the edits made since the file was last written (a finished recording writes it),
// or since the manager opened: the library goes back to that point and the file stays as it is.
void CMacroManagerDlg::OnCancelButton() {
  ReadLibraryText(cancelPoint_, model_.library);
  model_.selection = MacroItemLocation::None();
  Close(IDCANCEL);
}

bool CMacroManagerDlg::WriteLibrary() {
  if (!SaveLibraryFile(model_.library, model_.dataFolder)) return false;
  cancelPoint_ = LibraryText(model_.library, MacroItemLocation::None());
  return true;
}

void CMacroManagerDlg::OnTreeSelected() {
  model_.selection = tree_->Selected();
  SelectionChanged();
}

void CMacroManagerDlg::OnTreeActivated() { RefreshTree(); }

void CMacroManagerDlg::OnTreeRightClick(POINT at) {
  model_.selection = tree_->Selected();
  SelectionChanged();
  OpenMenu(kTreeMenuSlot, std::make_unique<CMacroListPopup>(context_, TreeMenuEntries(model_.library, model_.selection)), at,
           kTreeMenu);
}

void CMacroManagerDlg::OnActionSelected() {
  selectedAction_ = actions_->SelectedRow();
  Repaint();
}

void CMacroManagerDlg::OnActionRightClick(POINT at) {
  selectedAction_ = actions_->SelectedRow();
  OpenMenu(kMoveSlot, std::make_unique<CActionListPopup>(context_), at, kMoveMenu);
}

void CMacroManagerDlg::OpenMenu(int slot, std::unique_ptr<CMacroMenuPopup> popup, POINT clientAt, UINT id) {
  POINT screen = clientAt;
  ClientToScreen(Hwnd(), &screen);
  const RECT rect{screen.x, screen.y, screen.x + context_.Px(kMenuWidth),
                  screen.y + context_.Px(kMenuRowHeight * popup->EntryCount())};
  OpenPopup(slot, std::move(popup), rect, id, 0);
}

EventHandler CMacroManagerDlg::MenuChoiceRow(UINT menu, void (CMacroManagerDlg::*command)(int code)) {
  return {menu, kEventEntryChosen, [this, command](const ControlEventRecord& event) {
            for (int slot : {kInsertSlot, kTreeMenuSlot, kMoveSlot}) ClosePopup(slot);
            RunLater([this, command, code = static_cast<int>(event.param)] { (this->*command)(code); });
          }};
}

void CMacroManagerDlg::RunTreeCommand(int code) {
  switch (code) {
    case kTreeNewMacro: NewItem(false); break;
    case kTreeNewFolder: NewItem(true); break;
    case kTreeExportMacro: Export(true); break;
    case kTreeImportMacro: AfterImport(ImportMacroFromFile(Hwnd(), context_, model_.library, model_.selection)); break;
    case kTreeRename: Show(editor_.Rename()); break;
    case kTreeDelete: DeleteItem(); break;
    case kTreeImportSet: AfterImport(ImportBundleFromFile(Hwnd(), context_, model_.library, model_.selection)); break;
    case kTreeExportSet: Export(false); break;
    default: break;
  }
}

void CMacroManagerDlg::NewItem(bool folder) {
  const EditorResult result = folder ? editor_.NewFolder() : editor_.NewMacro();
  if (result.changed) SelectionChanged();
  Show(result);
}

void CMacroManagerDlg::DeleteItem() {
  if (const int refusal = editor_.DeleteRefusal()) {
    Notice(refusal);
    return;
  }
  CConfirmDlg confirm(context_, Hwnd(), context_.Text(kTextConfirmDelete));
  if (confirm.DoModal() != IDOK) return;
  const EditorResult result = editor_.DeleteSelected(model_.profile);
  if (result.changed) SelectionChanged();
  Show(result);
}

void CMacroManagerDlg::AfterImport(std::optional<int> notice) {
  if (!notice) return;  // the file dialog was cancelled
  SelectionChanged();
  if (*notice) Notice(*notice);
}

void CMacroManagerDlg::Export(bool macroFile) {
  if (macroFile && !editor_.SelectedMacro()) return;
  ExportToFile(Hwnd(), context_, model_.library, model_.selection, macroFile);
}

void CMacroManagerDlg::InsertAction(int code) {
  // Keys typed into the insert dialogs are not recorded.
  recorder_.SuspendKeys();
  const EditorResult result = editor_.InsertAction(code, selectedAction_);
  recorder_.ResumeKeys();
  if (result.changed) RefreshActions();
  Show(result);
}

void CMacroManagerDlg::ChangeAction() {
  Show(editor_.ChangeAction(selectedAction_));
  RefreshActions();
}

void CMacroManagerDlg::MoveAction(int code) {
  Show(editor_.MoveAction(code, selectedAction_));
  RefreshActions();
}

void CMacroManagerDlg::DeleteAction() {
  Show(editor_.DeleteAction(selectedAction_));
  RefreshActions();
}

void CMacroManagerDlg::OnRecordClicked() {
  if (!record_) return;
  if (record_->Checked()) {
    recorder_.SetMacro(editor_.SelectedMacro());
    recorder_.Start();
  } else {
    recorder_.Stop();
  }
  Repaint();
}

void CMacroManagerDlg::OnReplayMode(ReplayMode mode) {
  editor_.SetReplayMode(LoopTypeOf(mode));
  RefreshReplay();
}

void CMacroManagerDlg::OnLoopCountChanged() {
  if (settingCount_ || !loopCount_) return;
  const MacroKey* macro = editor_.SelectedMacro();
  if (!macro || macro->MacroKeyLoopType != LoopTypeOf(ReplayMode::kRepeat)) return;
  const std::wstring text = loopCount_->CurrentText();
  const auto nonDigits = [](const std::wstring& t) {
    return std::count_if(t.begin(), t.end(), [](wchar_t c) { return c < L'0' || c > L'9'; });
  };
  const bool typedNonDigit = nonDigits(text) > nonDigits(lastCountText_);
  lastCountText_ = text;
  const std::wstring shown = editor_.SetLoopCountText(text);
  if (!shown.empty()) {
    settingCount_ = true;
    loopCount_->SetText(shown);
    lastCountText_ = shown;
    settingCount_ = false;
  }
  if (typedNonDigit) Notice(kTextDigitsOnly);
}

// The wheel scrolls the list under the pointer.
void CMacroManagerDlg::OnWheel(int notches, POINT screen) {
  POINT client = screen;
  ScreenToClient(Hwnd(), &client);
  for (CScrolledMacroList* scrolled : {&treeList_, &actionList_}) {
    const CMacroListBase* list = scrolled->List();
    if (!list || !list->Contains(client.x, client.y)) continue;
    scrolled->OnWheel(notches);
    Repaint();
  }
}

// ---- views ----

void CMacroManagerDlg::Show(const EditorResult& result) {
  if (result.changed) {
    RefreshTree();
    RefreshActions();
    RefreshReplay();
  }
  if (result.notice) Notice(result.notice);
}

void CMacroManagerDlg::Notice(int text) {
  CAttentionDlg notice(context_, context_.Text(kTextAttention), context_.Text(text), Hwnd());
  notice.DoModal();
}

// A new selection: the tree shows it, the action list shows its macro from the top with no action
// selected, and the replay controls follow the macro.
void CMacroManagerDlg::SelectionChanged() {
  selectedAction_ = -1;
  if (actions_) actions_->SetFirstRow(0);
  RefreshTree();
  RefreshActions();
  RefreshReplay();
}

void CMacroManagerDlg::RefreshTree() {
  if (!tree_) return;
  tree_->SetSelectedRow(model_.library.RowOfLocation(model_.selection));
  const int last = std::max(0, tree_->RowCount() - tree_->VisibleRows());
  tree_->SetFirstRow(std::min(tree_->FirstRow(), last));
  tree_->EnsureVisible();
  treeList_.SyncBar();
  Repaint();
}

void CMacroManagerDlg::RefreshActions(bool toEnd) {
  if (!actions_) return;
  actions_->SetMacro(editor_.SelectedMacro());
  const int count = actions_->RowCount();
  if (selectedAction_ >= count) selectedAction_ = -1;
  actions_->SetSelectedRow(toEnd ? -1 : selectedAction_);
  const int last = std::max(0, count - actions_->VisibleRows());
  actions_->SetFirstRow(toEnd ? last : std::min(actions_->FirstRow(), last));
  actions_->EnsureVisible();
  actions_->SetSelectedRow(selectedAction_);
  actionList_.SyncBar();
  Repaint();
}

void CMacroManagerDlg::RefreshReplay() {
  const MacroKey* macro = editor_.SelectedMacro();
  replay_ = ui::RadioGroup{kReplayHeld, kReplayToggle, kReplayCount};
  if (macro) {
    replay_.Select(RadioOfMode(ReplayModeOf(macro->MacroKeyLoopType)));
  }
  const bool countShown = macro && ModeOfRadio(*replay_.Selected()) == ReplayMode::kRepeat;
  if (loopCount_) {
    loopCount_->SetShown(countShown);
    if (countShown) {
      settingCount_ = true;
      lastCountText_ = std::to_wstring(macro->MacroKeyLoopNum);
      loopCount_->SetText(lastCountText_);
      SendMessageW(loopCount_->EditWindow(), EM_SETSEL, 0, -1);
      settingCount_ = false;
    }
  }
  if (CControlBase* times = GetControl(kTimesLabel)) times->SetShown(countShown);
  Repaint();
}

void CMacroManagerDlg::Repaint() {
  if (Hwnd()) InvalidateRect(Hwnd(), nullptr, FALSE);
}

}  // namespace gm::win
