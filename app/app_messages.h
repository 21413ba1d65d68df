#pragma once
// The messages of the main window and its companions: what the device threads post it, its own
// follow-ups, the demo's panel, the notification icon and the on-screen display. (The hand-over of
// a second start is in app/single_instance.h.) Portable: no windows.h.

namespace gm::msg {

// ---- from the device threads ----
// The device thread has finished a job: lParam a heap block with the job's finish, which the main
// window carries out and frees (WM_APP + 0x22).
inline constexpr unsigned kDeviceJobDone = 0x8022;
// One input report from a worker thread to the main window: wParam the link, lParam a heap block
// the receiver frees (WM_APP + 1).
inline constexpr unsigned kInputReport = 0x8001;

// ---- the main window's own follow-ups ----
// The keyboard filter saw the hidden support code typed: the window shows the support-contact
// notice, outside the hook (wParam 0, lParam 0; WM_APP + 3).
inline constexpr unsigned kShowSupport = 0x8003;
// Posted after each pointer move so the mark follows the control under the pointer (WM_APP + 2).
inline constexpr unsigned kCheckMouseMark = 0x8002;
// Posted when the system has shown the main window, so that a window not meant to be shown is
// hidden again once the change that showed it is complete (WM_APP + 4).
inline constexpr unsigned kCheckVisibility = 0x8004;
// Posted once start-up is done: the main thread hands back the stack pages its start-up went
// through and names the settings files it kept aside (wParam 0, lParam 0; WM_APP + 5).
inline constexpr unsigned kStartupSettled = 0x8005;

// ---- the demo's simulated-mouse panel ----
// A command button of the panel, posted to the main window: wParam the control id whose click the
// window runs (WM_APP + 0x20).
inline constexpr unsigned kDemoPanelCommand = 0x8020;
// Posted to the panel when the simulated mouse or its bootloader changed (a report taken, a link
// plugged or unplugged, a restart): the panel announces the links' changes (a restart's departure
// at once, while they are gone) and shows the new state (WM_APP + 0x21).
inline constexpr unsigned kDemoMouseChanged = 0x8021;

// ---- notification icon and on-screen display ----
inline constexpr unsigned kTrayIcon = 1056;      // wParam the icon id, lParam the mouse message
inline constexpr unsigned kStageDisplay = 1067;  // wParam 1: show the on-screen display

}  // namespace gm::msg
