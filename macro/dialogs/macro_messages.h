#pragma once
// The message the macro selection dialog sends its owner. Portable: no windows.h.

namespace gm::msg {

// The macro selection dialog's confirm, once it has set the selected library item (wParam 0,
// lParam 0).
inline constexpr unsigned kMacroSelected = 1066;

}  // namespace gm::msg
