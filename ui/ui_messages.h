#pragma once
// The messages every skinned dialog posts itself. Control events, and the reports of the popups a
// window opens, do not travel as numbered messages (see ui/control_host.h); each subsystem names
// the messages that cross its windows or threads in its own header (app/app_messages.h,
// dialogs/dialog_messages.h, assign/assign_messages.h, macro/dialogs/macro_messages.h, the
// keyboard hook's macro/hook/hook_messages.h). Portable: no windows.h.

namespace gm::msg {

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

}  // namespace gm::msg
