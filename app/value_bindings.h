#pragma once
// The main window's value controls as data: one row per control that shows a value of the current
// profile, {control, read from the record into the control, write the control's state to the
// record}. Refreshing the window runs every row's read; a control's setters report whether its
// look changed and invalidate it themselves, so only what changed is painted again. A click on a
// control whose row writes runs that write (the command with the control's new state).
// Adding a value control means adding its row here (and its entry in the layout table).
#include <windows.h>

#include <functional>
#include <vector>

#include "app/main_commands.h"
#include "settings/settings_model.h"
#include "ui/control_base.h"

namespace gm::win {

class CDlgBase;

// What the rows read: the model (current record, sensor, texts) and the link's rate capability.
struct BindingSource {
  const SettingsModel& model;
  int rateCapability = 0;
  const ProfileRecord& Record() const { return model.CurrentRecord(); }
};

struct ValueBinding {
  UINT control = 0;
  // Sets the control from the source; true when it now looks otherwise.
  std::function<bool(CControlBase&, const BindingSource&)> read;
  // What a click on the control does to the record; empty for a control that only shows its value
  // or whose click opens a dialog. A check's click toggles the stored option: the record, not the
  // check, says what it toggles from, because clicks queued together are delivered one after the
  // other and the refresh after the first sets the other checks back from the record.
  std::function<CommandResult(CControlBase&, SettingsModel&)> write;
};

// The rows of the main window's value controls, in the order they are set.
const std::vector<ValueBinding>& MainValueBindings();

// Runs every row's read on the controls of `window` (a row whose control is missing or of another
// class is skipped); true when any control's look changed.
bool ReadBoundControls(const std::vector<ValueBinding>& rows, CDlgBase& window, const BindingSource& source);

}  // namespace gm::win
