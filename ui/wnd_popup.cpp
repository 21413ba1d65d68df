#include "ui/wnd_popup.h"

#include <cstddef>
#include <cstdint>

#include "ui/control_base.h"
#include "ui/ui_resource_ids.h"

namespace gm::win {
namespace {

constexpr wchar_t kPopupClass[] = L"GmSkinnedPopup";

void RegisterPopupClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc{sizeof(wc)};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &WindowThunk<CWndPopup>;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  registered = RegisterClassExW(&wc) != 0;
}

}  // namespace

CWndPopup::CWndPopup(const ui::UiContext& context, int kind) : kind_(kind) {
  const UiFont spec = context.EffectiveFont();
  font_.Reset(CreateFontW(spec.size, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, static_cast<DWORD>(spec.charset),
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, spec.name.c_str()));
}

CWndPopup::~CWndPopup() {
  if (hwnd_ && IsWindow(hwnd_)) {
    UnbindObject(hwnd_);
    DestroyWindow(hwnd_);
  }
}

bool CWndPopup::Create(CControlHost& owner, const RECT& rect, UINT id, UINT_PTR tag) {
  host_ = &owner;
  owner_ = owner.Window();
  rect_ = rect;
  id_ = id;
  tag_ = tag;
  RegisterPopupClass();
  // Layered from its creation: it shows nothing until its first picture is given (Render), and
  // making an existing window layered costs the system a second set-up of the window. It never
  // becomes the active window (WS_EX_NOACTIVATE here, SW_SHOWNOACTIVATE below, MA_NOACTIVATE for
  // clicks in it): a submenu that took the activation from its menu made the menu report that it
  // had lost it, and the owner's control lost its pressed look while the menus were still open.
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_NOACTIVATE, kPopupClass, L"",
                              WS_POPUP, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, owner_,
                              nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd) return false;
  CreateItems();
  Render();
  ShowWindow(hwnd, SW_SHOWNOACTIVATE);
  return true;
}

bool CWndPopup::IsOpen() const { return hwnd_ && IsWindow(hwnd_) && IsWindowVisible(hwnd_); }

void CWndPopup::Dismiss() {
  if (!IsOpen()) return;
  // Hidden first: the click that dismissed the popup, and the owner's handling of the report,
  // already see it closed.
  ShowWindow(hwnd_, SW_HIDE);
  Report(kEventPopupDismissed, 0);
}

void CWndPopup::Report(LPARAM event, WPARAM param) {
  if (host_) host_->QueueEvent({.id = id_, .event = event, .param = param, .tag = tag_});
}

const SkinImage& CWndPopup::Background() const {
  if (!backgroundLoaded_) {
    backgroundLoaded_ = true;
    LoadPngResource(GetModuleHandleW(nullptr), L"PNG", IDR_POPUP_BACKGROUND_PNG, background_);
  }
  return background_;
}

void CWndPopup::Render() {
  if (!hwnd_) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  ScopedWindowDC screen(nullptr);
  // A 32-bit picture whose every pixel is made opaque after drawing: GDI text and fills leave
  // the alpha byte at 0, and a layered window shown where nothing composites would show those
  // pixels black (text drawn white came out black).
  const int width = client.right > 0 ? client.right : 1, height = client.bottom > 0 ? client.bottom : 1;
  void* bits = nullptr;
  ScopedBitmap picture(CreatePaintBitmap(screen.Get(), width, height, 32, &bits));
  if (!picture || !bits) return;
  ScopedDC buffer = CreateMemoryDC(screen.Get());
  SelectScope select(buffer.Get(), picture.Get());
  FillSolid(buffer.Get(), client, 0);
  const RECT inner{1, 1, client.right - 1, client.bottom - 1};
  FillSolid(buffer.Get(), inner, 0);
  DrawItems(buffer.Get(), client);
  GdiFlush();
  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (std::size_t i = 0, n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height); i < n; ++i)
    pixel[i] |= 0xFF000000u;
  RECT window{};
  GetWindowRect(hwnd_, &window);
  POINT at{window.left, window.top};
  SIZE size{client.right, client.bottom};
  POINT origin{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
  UpdateLayeredWindow(hwnd_, screen.Get(), &at, &size, buffer.Get(), &origin, 0, &blend, ULW_OPAQUE);
}

LRESULT CWndPopup::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (router_.Route(hwnd_, message, wParam, lParam)) return 0;
  switch (message) {
    case WM_NCCALCSIZE:
      return 0;  // the client area is the whole window
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;  // the click is handled; the activation stays where it is
    case WM_CLOSE:
      Report(kEventPopupClosed, 0);
      DestroyWindow(hwnd_);
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void CWndPopup::OnPointerMove(UINT, int x, int y, bool buttonDown) {
  if (!buttonDown && HitTest(x, y)) Render();
}

void CWndPopup::OnPointerPressed(UINT, int x, int y) {
  if (OnPress(x, y)) Render();
}

void CWndPopup::OnPointerRelease(UINT, int x, int y) {
  HWND self = hwnd_;
  const bool redraw = OnRelease(x, y);
  // The release may have closed the popup.
  if (redraw && self && IsWindow(self) && hwnd_) Render();
}

void CWndPopup::OnPointerLeave(bool) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(hwnd_, &p);
  if (HitTest(p.x, p.y)) Render();
}

}  // namespace gm::win
