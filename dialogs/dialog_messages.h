#pragma once
// The messages of the firmware update, pairing and download dialogs: those they send the main
// window, and those their workers send them. Portable: no windows.h.

namespace gm::msg {

// ---- to the main window ----
// The pairing dialog asks for the pairing report (wParam 0, lParam 0). The answer is a
// PairingRequestAnswer value.
inline constexpr unsigned kPairingRequested = 1174;
// The update dialog's update succeeded: the mouse runs the new firmware (wParam 0, lParam 0).
inline constexpr unsigned kFirmwareUpdated = 1175;
enum PairingRequestAnswer : long { kPairingReportNotSent = 0, kPairingReportSent = 1, kPairingLinkBusy = 2 };

// ---- to the dialogs, from their workers ----
inline constexpr unsigned kFirmwareNews = 0x8023;  // to the update dialog: its update's relay has news (WM_APP + 0x23)
inline constexpr unsigned kFirmwareDone = 0x8024;  // to the update dialog: its update ended, wParam the FirmwareResult (WM_APP + 0x24)
// The software update's download dialog, to itself: the transfer thread has ended and left its
// result (WM_APP + 81).
inline constexpr unsigned kTransferDone = 0x8051;

}  // namespace gm::msg
