#include "ui/dlg_base.h"

#include <algorithm>


#include "ui/control_factory.h"
#include "ui/static_controls.h"
#include "ui/dialog_table.h"
#include "ui/ui_messages.h"
#include "ui/resource_dib.h"
#include "ui/skin_image.h"
#include "ui/ui_resource_ids.h"
#include "ui/wnd_popup.h"

namespace gm::win {
namespace {

constexpr int kApplicationIcon = 128;

bool Intersects(const RECT& a, const RECT& b) {
  RECT out;
  return IntersectRect(&out, &a, &b) != FALSE;
}

}  // namespace

CDlgBase::CDlgBase(const ui::UiContext& context, HWND parent)
    : context_(context),
      parent_(parent),
      pointer_(layers_, [this] { return Hwnd(); },
               [this](const CControlBase* control, bool afterClick) { RepaintControl(control, afterClick); }) {}

RECT CDlgBase::Scaled(const LayoutRect& r) const { return ScaledRect(r, context_.displayScale); }

void CDlgBase::Declare(const DialogFrame& frame, std::span<const ui::ControlSpec> controls, unsigned keyRules) {
  frame_ = frame;
  controlSpecs_ = controls;
  keyRules_ = keyRules;
  SetWindowSize(context_.Px(frame.width), context_.Px(frame.height));
}

void CDlgBase::CreateControls(const RECT&) {
  if (frame_.picture) framePicture_.LoadShared(context_, frame_.picture);
  ForgetBackdrop();
  for (const ui::ControlSpec& spec : controlSpecs_) {
    if (auto c = MakeControl(*this, spec, Scaled(spec.rect))) AddControl(spec.layer, std::move(c));
  }
  for (const auto& [id, text] : pendingTexts_) SetControlText(id, text);
  pendingTexts_.clear();
}

void CDlgBase::SetControlText(UINT id, const std::wstring& text) {
  CControlBase* c = GetControl(id);
  if (!c) {
    pendingTexts_.emplace_back(id, text);  // the controls are made when the window opens
    return;
  }
  if (auto* label = dynamic_cast<CStaticText*>(c)) {
    label->SetLabel(text);
    RepaintControl(c, false);
    if (std::find(windowTextIds_.begin(), windowTextIds_.end(), id) != windowTextIds_.end()) FollowWindowText();
  } else {
    c->SetText(text);
  }
}

void CDlgBase::FollowWindowText() {
  if (!Hwnd()) return;
  std::wstring text;
  for (UINT id : windowTextIds_) {
    const auto* label = dynamic_cast<const CStaticText*>(GetControl(id));
    if (!label || label->Label().empty()) continue;
    if (!text.empty()) text += L"  ";
    text += label->Label();
  }
  SetWindowTextW(Hwnd(), text.c_str());
}

void CDlgBase::QueueEvent(const ControlEventRecord& event) {
  events_.Push(event);
  if (events_.DeliveryAsked() || !Hwnd()) return;
  events_.SetDeliveryAsked(PostMessageW(Hwnd(), msg::kDeliverEvents, 0, 0) != FALSE);
}

void CDlgBase::DeliverEvents() {
  events_.Deliver([this] { return Hwnd() != nullptr; },
                  [this](const ControlEventRecord& event) { OnControlEvent(event); });
}

void CDlgBase::RunLater(std::function<void()> task) {
  if (!Hwnd() || !task) return;
  laterTasks_.push_back(std::move(task));
  if (!PostMessageW(Hwnd(), msg::kRunLater, 0, 0)) laterTasks_.pop_back();
}

void CDlgBase::RunLaterTask() {
  if (laterTasks_.empty()) return;
  const std::function<void()> task = std::move(laterTasks_.front());
  laterTasks_.pop_front();
  task();  // may end the dialog; nothing of this object may follow
}

CDlgBase::~CDlgBase() {
  // A modeless dialog still open goes now, while this object's handlers can still run.
  if (Hwnd() && IsWindow(Hwnd())) DestroyWindow(Hwnd());
  for (auto& p : popups_) p.reset();
}

INT_PTR CDlgBase::DoModal() { return RunModal(GetModuleHandleW(nullptr), IDD_SKINNED_DIALOG, parent_); }

HWND CDlgBase::CreateModelessDialog() { return CreateModeless(GetModuleHandleW(nullptr), IDD_SKINNED_DIALOG, parent_); }

CControlBase* CDlgBase::GetControl(UINT id) const { return layers_.Find(id); }

CControlBase* CDlgBase::ControlAt(int x, int y) const { return layers_.At(x, y); }

void CDlgBase::ReleaseControlImages() {
  layers_.ForEach([](CControlBase* c) { c->ReleaseImages(); });
}

bool CDlgBase::SetBackgroundBitmap(int id) {
  ScopedWindowDC screen(Hwnd());
  return backdrop_.SetBackgroundBitmap(screen.Get(), id, context_.Px(kDesignWidth), context_.Px(kDesignHeight));
}

void CDlgBase::ArmBackdropTimer(std::chrono::milliseconds delay) {
  SetTimer(Hwnd(), msg::kBackdropTimer, static_cast<UINT>(delay.count()), nullptr);
}

void CDlgBase::OnBackdropTimer() {
  if (const auto rest = backdrop_.Expire(std::chrono::steady_clock::now())) {
    ArmBackdropTimer(*rest);
    return;
  }
  KillTimer(Hwnd(), msg::kBackdropTimer);
}

bool CDlgBase::OpenPopup(int slot, std::unique_ptr<CWndPopup> popup, const RECT& rect, UINT id, UINT_PTR tag) {
  if (slot < 0 || slot >= kPopupSlots || !popup) return false;
  // The popup the slot held closes now (its owner hears of it) before its object is replaced.
  pointer_.ForgetPressedUnlessHot();
  if (popups_[slot] && popups_[slot]->Hwnd() && IsWindow(popups_[slot]->Hwnd())) {
    SendMessageW(popups_[slot]->Hwnd(), WM_CLOSE, 0, 0);
  }
  popups_[slot] = std::move(popup);
  return popups_[slot]->Create(*this, rect, id, tag);
}

void CDlgBase::ClosePopup(int slot) {
  if (slot < 0 || slot >= kPopupSlots) return;
  pointer_.ForgetPressedUnlessHot();
  if (popups_[slot] && popups_[slot]->Hwnd() && IsWindow(popups_[slot]->Hwnd())) {
    PostMessageW(popups_[slot]->Hwnd(), WM_CLOSE, 0, 0);
  }
}

CWndPopup* CDlgBase::Popup(int slot) const {
  return slot >= 0 && slot < kPopupSlots ? popups_[slot].get() : nullptr;
}

unsigned CDlgBase::DismissPopups() {
  unsigned open = 0;
  for (int slot = 0; slot < kPopupSlots; ++slot) {
    if (popups_[slot] && popups_[slot]->IsOpen()) open |= 1u << slot;
  }
  for (int slot = 0; slot < kPopupSlots; ++slot) {
    if (!(open >> slot & 1u)) continue;
    if (popups_[slot]) popups_[slot]->Dismiss();
    ClosePopup(slot);
  }
  return open;
}

bool CDlgBase::IsOwnPopup(HWND hwnd) const {
  if (!hwnd) return false;
  return std::any_of(popups_.begin(), popups_.end(), [hwnd](const auto& p) { return p && p->Hwnd() == hwnd; });
}

// A popup never takes the activation (ui/wnd_popup.h), so it cannot learn from its own
// deactivation that the person has turned elsewhere; its owner can. The owner is the active
// window while its popups are open (the click that opened one activated it), so:
//   - a click in any other window, of this program or of another, activates that window, and the
//     owner is told with WM_ACTIVATE (WA_INACTIVE);
//   - a click in the owner itself (outside every popup, which are windows of their own) comes to
//     the owner as its own button-down, before the owner acts on it, so the click then goes on to
//     the control under it and is neither lost nor doubled;
//   - a window hidden, minimised or asked to cancel its modes (WM_CANCELMODE, which the system
//     sends when a modal loop starts) leaves no popup hanging on the screen.
// Either way every popup is closed. Nothing here needs the mouse captured or a hook on all the
// system's input, and it behaves alike on Windows and under Wine.
void CDlgBase::WatchPopupDismissal(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressClosedPopups_ = DismissPopups();
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_CANCELMODE:
      DismissPopups();
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE && !IsOwnPopup(reinterpret_cast<HWND>(lParam))) DismissPopups();
      break;
    case WM_SHOWWINDOW:
      if (!wParam) DismissPopups();
      break;
    case WM_SIZE:
      if (wParam == SIZE_MINIMIZED) DismissPopups();
      break;
    default:
      break;
  }
}

BOOL CDlgBase::OnInitDialog() {
  HWND hwnd = Hwnd();
  if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon))) {
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
  }
  SetWindowTextW(hwnd, L"Gaming Mouse");
  {
    ScopedWindowDC dc(hwnd);
    const int height = -(10 * GetDeviceCaps(dc.Get(), LOGPIXELSY) / 72);
    titleFont_.Reset(CreateFontW(height, 0, 0, 0, 600, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, context_.EffectiveFont().name.c_str()));
  }
  // Sized now and shown once the whole initialisation (the derived dialog's values included) is
  // done, so it never appears half filled; a window that places itself is shown at once.
  const UINT activation = neverActivated_ ? SWP_NOACTIVATE : 0;
  if (neverActivated_) SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
  SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, windowSize_.cx, windowSize_.cy,
               (showAtOnce_ ? SWP_NOMOVE | SWP_SHOWWINDOW : SWP_NOMOVE) | activation);
  RECT client{};
  GetClientRect(hwnd, &client);
  CreateControls(client);
  // Centre on the owner (or on the screen without one).
  RECT around{};
  if (parent_ && IsWindow(parent_)) {
    GetWindowRect(parent_, &around);
  } else {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
  }
  RECT mine{};
  GetWindowRect(hwnd, &mine);
  const int x = around.left + ((around.right - around.left) - (mine.right - mine.left)) / 2;
  const int y = around.top + ((around.bottom - around.top) - (mine.bottom - mine.top)) / 2;
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (registerOpen_ && context_.openDialogs) context_.openDialogs->Add(hwnd);
  return TRUE;
}

void CDlgBase::OnInitDone() {
  if (showAtOnce_) return;
  SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | (neverActivated_ ? SWP_NOACTIVATE : 0));
}

void CDlgBase::OnOK() { Close(IDOK); }
void CDlgBase::OnCancel() { Close(IDCANCEL); }


void CDlgBase::Close(INT_PTR result) {
  ReleaseControlImages();
  framePicture_.Reset();
  ForgetBackdrop();
  if (IsModal()) {
    EndDialog(result);
  } else if (Hwnd()) {
    PostMessageW(Hwnd(), msg::kDestroyModeless, 0, 0);
  }
}

void CDlgBase::RepaintControl(const CControlBase* control, bool afterClick) {
  if (!control || !Hwnd()) return;
  if (afterClick && control->RepaintsWindowOnClick()) {
    InvalidateRect(Hwnd(), nullptr, TRUE);
  } else {
    const RECT r = control->GetRect();
    InvalidateRect(Hwnd(), &r, FALSE);
  }
}

void CDlgBase::Render(HDC dc) {
  RECT client{};
  GetClientRect(Hwnd(), &client);
  DrawWindow(dc, client);
}

void CDlgBase::DrawWindow(HDC dc, const RECT& client) {
  const auto paint = backdrop_.CopyTo(dc, client, [&](HDC into) { DrawBackdrop(into, client); });
  if (paint == CBackdrop::Paint::kDrawnAnew && Hwnd()) ArmBackdropTimer(kBackdropKeep);
  DrawControls(dc, client);
}

void CDlgBase::DrawBackdrop(HDC dc, const RECT& client) {
  if (frame_.picture) {
    // A declared dialog: its frame picture covers the window.
    FillSolid(dc, client, 0);
    SkinGraphics g(dc);
    g.Draw(framePicture_, client);
    return;
  }
  backdrop_.DrawBackground(dc, client);
}

void CDlgBase::DrawControls(HDC dc, const RECT& update) {
  layers_.ForEach([&](CControlBase* c) {
    if (c->IsPainted() && Intersects(c->GetRect(), update)) c->Draw(dc, update);
  });
}

void CDlgBase::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Hwnd(), &ps);
  if (IsIconic(Hwnd())) {
    SetPixel(dc, 10, 10, RGB(255, 255, 255));
  } else {
    RECT client{};
    GetClientRect(Hwnd(), &client);
    OffscreenBuffer buffer(dc, client.right, client.bottom);
    // Only the invalid part is drawn (the screen's paint context lets nothing else through
    // anyway): a dialog that updates one line of text often repaints just that line.
    IntersectClipRect(buffer.Get(), ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    DrawWindow(buffer.Get(), client);
    buffer.Blit();
  }
  EndPaint(Hwnd(), &ps);
}

bool CDlgBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == msg::kDestroyModeless) {
    DestroyWindow(Hwnd());  // may delete this object: nothing may follow
    return true;
  }
  if (message == msg::kDeliverEvents) {
    DeliverEvents();
    result = 0;
    return true;
  }
  if (message == msg::kRunLater) {
    result = 0;
    RunLaterTask();  // may end the dialog: nothing may follow
    return true;
  }
  if (message == WM_TIMER && wParam == msg::kBackdropTimer) {
    OnBackdropTimer();
    result = 0;
    return true;
  }
  if (message == WM_MOUSEACTIVATE && neverActivated_) {
    result = MA_NOACTIVATE;
    return true;
  }
  WatchPopupDismissal(message, wParam, lParam);
  if (OnDialogMessage(message, wParam, lParam, result)) return true;
  switch (message) {
    case WM_PAINT:
      OnPaint();
      result = 0;
      return true;
    case WM_ERASEBKGND:
      result = 1;  // everything is painted in WM_PAINT
      return true;
    case WM_CLOSE:
      // The main window closes every open dialog this way at shutdown; it must work even for
      // dialogs that ignore Escape.
      Close(IDCANCEL);
      result = 0;
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        if (!(keyRules_ & kIgnoreEnter)) OnOK();
        return true;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        if (!(keyRules_ & kIgnoreEscape)) OnCancel();
        return true;
      }
      return false;
    case WM_DESTROY:
      if (registerOpen_ && context_.openDialogs) context_.openDialogs->Remove(Hwnd());
      for (auto& p : popups_) {
        if (p && p->Hwnd()) DestroyWindow(p->Hwnd());
      }
      return false;
    default:
      break;
  }
  if (router_.Route(Hwnd(), message, wParam, lParam)) {
    result = 0;
    return true;
  }
  return false;
}

}  // namespace gm::win
