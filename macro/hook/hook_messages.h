#pragma once
// The one message KeyboardHook.dll shares with the program: its key report. The library includes
// nothing of the program but this header (and its own). Portable: no windows.h.

namespace gm::msg {

// A key report of the keyboard hook, posted to the window that started it: wParam the virtual-key
// code, lParam the stamp (macro/key_report.h). Out of the range the system's dialogs use for their
// own messages (WM_USER + n) (WM_APP + 0x30).
inline constexpr unsigned kKeyReport = 0x8030;

}  // namespace gm::msg
