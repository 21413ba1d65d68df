#pragma once
// The window messages this program sends itself, by name. Every number a window of the program
// handles or posts outside the system's own range is declared here once, except the keyboard
// hook's report (macro/hook/hook_messages.h); the windows and the device workers use these names.
// Control events, and the reports of the popups a window opens, do not travel as numbered messages
// (see ui/control_host.h). Portable: no windows.h.

namespace gm::msg {

// ---- the assignment dialogs, to their owner while they run ----
// The key-combination dialog's confirmed choice: lParam the address of a gm::SelectionRecord, sent
// synchronously (wParam 0).
inline constexpr unsigned kShortcutChosen = 1036;
// The program-launch dialog's confirmed choice: wParam the full path (a wchar_t string), lParam the
// address of a gm::SelectionRecord, sent synchronously.
inline constexpr unsigned kQuickLaunchChosen = 1039;
// The rapid-fire dialog's confirmed choice: lParam the address of a gm::SelectionRecord, sent
// synchronously (wParam 0).
inline constexpr unsigned kFireKeyChosen = 1063;
// The macro selection dialog's confirm, once it has set the selected library item (wParam 0,
// lParam 0).
inline constexpr unsigned kMacroSelected = 1066;

// ---- the firmware update and pairing dialogs, sent to the main window ----
// The pairing dialog asks for the pairing report (wParam 0, lParam 0). The answer is a
// PairingRequestAnswer value.
inline constexpr unsigned kPairingRequested = 1174;
// The update dialog's update succeeded: the mouse runs the new firmware (wParam 0, lParam 0).
inline constexpr unsigned kFirmwareUpdated = 1175;
enum PairingRequestAnswer : long { kPairingReportNotSent = 0, kPairingReportSent = 1, kPairingLinkBusy = 2 };

// ---- the device thread ----
// The device thread has finished a job: lParam a heap block with the job's finish, which the main
// window carries out and frees (WM_APP + 0x22).
inline constexpr unsigned kDeviceJobDone = 0x8022;
inline constexpr unsigned kFirmwareNews = 0x8023;  // to the update dialog: its update's relay has news (WM_APP + 0x23)
inline constexpr unsigned kFirmwareDone = 0x8024;  // to the update dialog: its update ended, wParam the FirmwareResult (WM_APP + 0x24)

// ---- the device workers ----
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
// through (wParam 0, lParam 0; WM_APP + 5).
inline constexpr unsigned kStartupSettled = 0x8005;

// ---- every skinned dialog, to itself ----
// Delivers the queued control events; posted once for all events queued before it runs
// (WM_APP + 0x3F1).
inline constexpr unsigned kDeliverEvents = 0x83F1;
// Runs the next task CDlgBase::RunLater keeps (WM_APP + 0x3F2).
inline constexpr unsigned kRunLater = 0x83F2;
// Destroys a modeless dialog once the handler that closed it has returned: a self-owned dialog
// object must outlive the handler (and the rest of the event delivery) that is running on it
// (WM_APP + 0x3F0).
inline constexpr unsigned kDestroyModeless = 0x83F0;
// The timer a skinned dialog sets on itself while it keeps its backdrop (see CDlgBase); the
// dialogs' own timer ids stay below it.
inline constexpr unsigned kBackdropTimer = 0x7F00;

// ---- the software update's download dialog, to itself ----
// The transfer thread has ended and left its result (WM_APP + 81).
inline constexpr unsigned kTransferDone = 0x8051;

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
