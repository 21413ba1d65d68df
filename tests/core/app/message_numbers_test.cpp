// The window messages the program's subsystems name each in their own header: no two share a
// number, and none is one the system's dialog manager already uses on every dialog window
// (WM_USER + 0..2: DM_GETDEFID, DM_SETDEFID, DM_REPOSITION), since every window of the program is a
// dialog. A repeat would hand one subsystem's message to another's handler.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/app_messages.h"
#include "app/single_instance.h"
#include "assign/assign_messages.h"
#include "dialogs/dialog_messages.h"
#include "macro/dialogs/macro_messages.h"
#include "macro/hook/hook_messages.h"
#include "ui/ui_messages.h"

namespace {

constexpr unsigned kWmUser = 0x400;

TEST(MessageNumbers, EveryMessageHasANumberOfItsOwnOutsideTheDialogManagers) {
  using namespace gm::msg;
  const std::pair<const char*, unsigned> messages[] = {
      {"kShortcutChosen", kShortcutChosen},     {"kQuickLaunchChosen", kQuickLaunchChosen},
      {"kFireKeyChosen", kFireKeyChosen},       {"kMacroSelected", kMacroSelected},
      {"kPairingRequested", kPairingRequested}, {"kFirmwareUpdated", kFirmwareUpdated},
      {"kFirmwareNews", kFirmwareNews},         {"kFirmwareDone", kFirmwareDone},
      {"kTransferDone", kTransferDone},         {"kDeviceJobDone", kDeviceJobDone},
      {"kInputReport", kInputReport},           {"kShowSupport", kShowSupport},
      {"kCheckMouseMark", kCheckMouseMark},     {"kCheckVisibility", kCheckVisibility},
      {"kStartupSettled", kStartupSettled},     {"kDemoPanelCommand", kDemoPanelCommand},
      {"kDemoMouseChanged", kDemoMouseChanged}, {"kTrayIcon", kTrayIcon},
      {"kStageDisplay", kStageDisplay},         {"kHandOver", kHandOver},
      {"kKeyReport", kKeyReport},               {"kDeliverEvents", kDeliverEvents},
      {"kRunLater", kRunLater},                 {"kDestroyModeless", kDestroyModeless},
  };
  std::map<unsigned, std::string> seen;
  for (const auto& [name, number] : messages) {
    EXPECT_GE(number, kWmUser + 3) << name << " is a system or dialog-manager message";
    const auto [at, fresh] = seen.emplace(number, name);
    EXPECT_TRUE(fresh) << name << " has the number of " << at->second;
  }
}

}  // namespace
