#pragma once
// The messages the assignment dialogs send their owner while they run (the key-combination,
// program-launch and rapid-fire dialogs report each confirmed choice before they close).
// Portable: no windows.h. The numbers of every subsystem differ; tests/core/app/message_numbers_test.cpp
// checks that they do.

namespace gm::msg {

// The key-combination dialog's confirmed choice: lParam the address of a gm::SelectionRecord, sent
// synchronously (wParam 0).
inline constexpr unsigned kShortcutChosen = 1036;
// The program-launch dialog's confirmed choice: wParam the full path (a wchar_t string), lParam the
// address of a gm::SelectionRecord, sent synchronously.
inline constexpr unsigned kQuickLaunchChosen = 1039;
// The rapid-fire dialog's confirmed choice: lParam the address of a gm::SelectionRecord, sent
// synchronously (wParam 0).
inline constexpr unsigned kFireKeyChosen = 1063;

}  // namespace gm::msg
