// The main window's commands: one row {control id, event, handler} per thing a control of the window
// does, from the features and the window's own (the section headers open and close their sections).
#include "app/features/firmware_feature.h"
#include "app/features/assignment_feature.h"
#include "app/features/macro_manager_feature.h"
#include "app/features/profiles_feature.h"
#include "app/features/settings_feature.h"
#include "app/features/tray_feature.h"
#include "app/features/window_feature.h"
#include "app/talvin_dlg.h"
#include "ui/wnd_popup.h"

void CTalvinDlg::MakeFeatures() {
  const gm::win::FeatureContext context{*state_, *controller_, host_, uiContext_, *this};
  features_.push_back(std::make_unique<gm::win::SettingsFeature>(context));
  features_.push_back(std::make_unique<gm::win::MacroManagerFeature>(context));
  features_.push_back(std::make_unique<gm::win::WindowFeature>(context));
  features_.push_back(std::make_unique<gm::win::TrayFeature>(context, instance_, icon_));
  features_.push_back(std::make_unique<gm::win::FirmwareFeature>(context, firmwareClock_));
  features_.push_back(std::make_unique<gm::win::AssignmentFeature>(context));
  auto profiles = std::make_unique<gm::win::ProfilesFeature>(context);
  profiles_ = profiles.get();
  features_.push_back(std::move(profiles));
}

std::vector<gm::win::EventHandler> CTalvinDlg::CommandTable() {
  using gm::win::kEventClicked;
  std::vector<gm::win::EventHandler> rows;
  for (const auto& feature : features_) feature->AddHandlers(rows);
  // The mark on the mouse picture follows the hot control (UpdateMouseMark); entering and leaving
  // a key combo only make it look again.
  for (UINT id = gm::kControlKeyComboFirst; id <= gm::kControlExtraKeyComboLast; ++id) {
    rows.push_back({id, gm::win::kEventEntered, [this] { UpdateMouseMark(); }});
    rows.push_back({id, gm::win::kEventLeft, [this] { UpdateMouseMark(); }});
  }
  for (int i = 0; i < gm::kSectionCount; ++i) {
    const auto section = static_cast<gm::Section>(i);
    rows.push_back({static_cast<UINT>(gm::kSectionHeaderIds[i]), kEventClicked,
                    [this, section] { OnSectionHeaderClicked(section); }});
  }
  return rows;
}

void CTalvinDlg::RunProfileOperation(std::uint8_t opCode, int slot) {
  if (profiles_) profiles_->RunOperation(opCode, slot);
}

bool CTalvinDlg::OpenPopup(int slot, std::unique_ptr<gm::win::CWndPopup> popup, const RECT& rect, UINT id,
                           UINT_PTR tag) {
  return CDlgBase::OpenPopup(slot, std::move(popup), rect, id, tag);
}

void CTalvinDlg::ExitProgram() {
  host_.CloseOpenDialogs();
  EndDialog(IDOK);
}

// Carries out what a command returned: refresh, schedule uploads, notice.
void CTalvinDlg::CarryOut(const gm::CommandResult& result) {
  if (result.refresh) RefreshFromProfile();
  for (gm::DirtyGroup group : result.schedule) controller_->ScheduleUpload(group);
  if (result.notice) host_.ShowTopmostNotice(*result.notice);
}

// The sections below the header move: the whole window is painted again.
void CTalvinDlg::OnSectionHeaderClicked(gm::Section section) {
  sections_.OnHeaderClicked(section, state_->sensor);
  RefreshFromProfile();
  InvalidateRect(Hwnd(), nullptr, FALSE);
}
