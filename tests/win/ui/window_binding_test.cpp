// How a window reaches its object (ui/window_binding.h) and the off-screen picture scope
// (ui/memory_picture.h), with real windows and GDI objects.
#include <gtest/gtest.h>

#include <vector>

#include "ui/memory_picture.h"
#include "ui/window_binding.h"

namespace {

// A window object that records what reached it.
class Recorder {
 public:
  HWND hwnd = nullptr;
  std::vector<UINT> messages;
  bool detached = false;

  void OnAttached(HWND h) { hwnd = h; }
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    messages.push_back(message);
    if (message == WM_APP) return 42;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  void OnDetached() {
    detached = true;
    hwnd = nullptr;
  }
};

constexpr wchar_t kClass[] = L"GmBindingTestWindow";

void RegisterOnce() {
  WNDCLASSEXW wc{sizeof(wc)};
  if (GetClassInfoExW(GetModuleHandleW(nullptr), kClass, &wc)) return;
  wc = {sizeof(wc)};
  wc.lpfnWndProc = &gm::win::WindowThunk<Recorder>;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = kClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
}

HWND Make(Recorder* object) {
  return CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleW(nullptr), object);
}

TEST(WindowBinding, TheObjectGetsItsWindowFromTheCreationOnAndLetsItGoAtTheEnd) {
  RegisterOnce();
  Recorder object;
  HWND hwnd = Make(&object);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(object.hwnd, hwnd);
  ASSERT_FALSE(object.messages.empty());
  EXPECT_EQ(object.messages.front(), static_cast<UINT>(WM_NCCREATE));  // bound before any later message
  EXPECT_EQ(gm::win::BoundObject<Recorder>(hwnd), &object);
  EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), 42);
  DestroyWindow(hwnd);
  EXPECT_TRUE(object.detached);
  EXPECT_EQ(object.hwnd, nullptr);
}

TEST(WindowBinding, AWindowLetGoByItsObjectAndOneMadeWithoutAnyGetTheDefaultHandling) {
  RegisterOnce();
  Recorder object;
  HWND hwnd = Make(&object);
  ASSERT_NE(hwnd, nullptr);
  gm::win::UnbindObject(hwnd);  // the object goes before its window
  const size_t seen = object.messages.size();
  EXPECT_EQ(SendMessageW(hwnd, WM_APP, 0, 0), 0);
  DestroyWindow(hwnd);
  EXPECT_EQ(object.messages.size(), seen);
  EXPECT_FALSE(object.detached);

  HWND orphan = Make(nullptr);
  ASSERT_NE(orphan, nullptr);
  EXPECT_EQ(gm::win::BoundObject<Recorder>(orphan), nullptr);
  EXPECT_EQ(SendMessageW(orphan, WM_APP, 0, 0), 0);
  DestroyWindow(orphan);
}

TEST(MemoryPicture, TheBitmapStaysSelectedForTheScopeAndBothHandlesGoWithIt) {
  const gm::win::ScopedDC screen = gm::win::CreateMemoryDC(nullptr);
  HBITMAP bitmap = gm::win::CreatePaintBitmap(screen.Get(), 4, 4, 24);
  ASSERT_NE(bitmap, nullptr);
  HDC dc = nullptr;
  {
    gm::win::MemoryPicture picture(screen.Get(), gm::win::ScopedBitmap(bitmap));
    ASSERT_TRUE(picture);
    dc = picture.Dc();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), bitmap);
    SetPixel(dc, 1, 1, RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 20, 30));
  }
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EXPECT_EQ(GetObjectType(dc), 0u);

  gm::win::MemoryPicture empty(screen.Get(), gm::win::ScopedBitmap());
  EXPECT_FALSE(empty);
  EXPECT_EQ(empty.Dc(), nullptr);
}

}  // namespace
