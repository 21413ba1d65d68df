#pragma once
// How every window of the program finds its C++ object, one way for all of them: the object is
// handed over as the window's creation parameter (CreateWindowExW's lpParam, or the dialog
// parameter of CreateDialogParamW and DialogBoxParamW), and kept in GWLP_USERDATA from the first
// message that carries it until WM_NCDESTROY. Nothing replaces a window's procedure after its
// creation.
//
// WindowThunk<T> is the window procedure of a registered class whose objects provide:
//   void OnAttached(HWND hwnd);                          // WM_NCCREATE: the object's window
//   LRESULT HandleMessage(UINT, WPARAM, LPARAM);          // every message from WM_NCCREATE on
//   void OnDetached();                                   // WM_NCDESTROY: the window is going
// Messages before WM_NCCREATE, and any after the object let its window go (UnbindObject), get
// the default handling.
#include <windows.h>

namespace gm::win {

inline void BindObject(HWND hwnd, void* object) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
}

// The window no longer reaches its object (an object going before its window).
inline void UnbindObject(HWND hwnd) { BindObject(hwnd, nullptr); }

// The object bound to `hwnd`, or null.
template <typename T>
T* BoundObject(HWND hwnd) {
  return hwnd ? reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

template <typename T>
LRESULT CALLBACK WindowThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<T*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    BindObject(hwnd, created);
    if (created) created->OnAttached(hwnd);
  }
  T* self = BoundObject<T>(hwnd);
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    UnbindObject(hwnd);
    self->OnDetached();
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  return self->HandleMessage(message, wParam, lParam);
}

}  // namespace gm::win
