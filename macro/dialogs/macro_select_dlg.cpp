#include "macro/dialogs/macro_select_dlg.h"

#include <memory>

#include "dialogs/attention_dlg.h"
#include "settings/language_indexes.h"
#include "ui/dialog_controls.h"
#include "macro/dialogs/macro_lists.h"
#include "macro/dialogs/macro_messages.h"

namespace gm::win {
namespace {

using D = CMacroSelectDlg;

constexpr DialogFrame kFrame{528, 365, L"skins\\Frame_Macro_Manager.bmp"};
constexpr LayoutRect kTreeRect{24, 40, 488, 320};
constexpr LayoutRect kScrollRect{488, 40, 504, 320};

constexpr ui::ControlSpec kControls[] = {
    ui::CloseCross(D::kClose, 505),
    ui::TextLine(D::kTitle, {21, 8, 480, 30}, ui::TextAlign::kLeft, kTextSelectMacroTitle),
    ui::CaptionButton(D::kOk, {419, 333, 488, 353}, kTextOk),
};

}  // namespace

CMacroSelectDlg::CMacroSelectDlg(const ui::UiContext& context, HWND parent, const MacroLibrary& library,
                                 MacroItemLocation& selected)
    : CDlgBase(context, parent), library_(library), selected_(selected), chosen_(selected) {
  Declare(kFrame, kControls, kIgnoreEnter | kIgnoreEscape);
  std::vector<EventHandler> rows{{kOk, kEventClicked, [this] { Confirm(); }},
                                 {kClose, kEventClicked, [this] { Close(IDCANCEL); }},
                                 {kTree, kEventClicked, [this] { TakeTreeSelection(); }},
                                 {kTree, kEventDoubleClick, [this] { TakeTreeSelection(); }}};
  tree_.AddBarRows(rows, kScroll);
  SetHandlers(std::move(rows));
}

CMacroSelectDlg::~CMacroSelectDlg() = default;

CEditShowList* CMacroSelectDlg::Tree() const { return dynamic_cast<CEditShowList*>(GetControl(kTree)); }
CVScrollBar* CMacroSelectDlg::ScrollBar() const { return dynamic_cast<CVScrollBar*>(GetControl(kScroll)); }

void CMacroSelectDlg::CreateControls(const RECT& client) {
  CDlgBase::CreateControls(client);
  tree_.Create(*this, std::make_unique<CEditShowList>(*this, kTree, Scaled(kTreeRect), library_), kScroll,
               Scaled(kScrollRect));
}

BOOL CMacroSelectDlg::OnInitDialog() {
  CDlgBase::OnInitDialog();
  if (CEditShowList* tree = Tree()) {
    tree->SetSelectedRow(tree->RowOf(chosen_));
    tree->EnsureVisible();
  }
  tree_.SyncBar();
  return TRUE;
}

bool CMacroSelectDlg::OnDialogMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message != WM_MOUSEWHEEL) return false;
  tree_.OnWheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
  result = 0;
  return true;
}

void CMacroSelectDlg::TakeTreeSelection() {
  if (CEditShowList* tree = Tree()) {
    chosen_ = tree->Selected();
    tree->Invalidate();
  }
  tree_.SyncBar();
}

void CMacroSelectDlg::Confirm() {
  const MacroItem* item = library_.ItemAt(chosen_);
  if (!item || !item->IsMacro()) {
    CAttentionDlg notice(context_, context_.Text(kTextAttention), context_.Text(kTextSelectMacroFirst), Hwnd());
    notice.DoModal();
    return;
  }
  selected_ = chosen_;
  if (parent_) SendMessageW(parent_, msg::kMacroSelected, 0, 0);
  Close(IDOK);
}

}  // namespace gm::win
