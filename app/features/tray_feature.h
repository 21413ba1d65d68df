#pragma once
// The main window's companions: the notification icon (its messages and menu), the on-screen
// display of the DPI stage and the keyboard filter with the support notice.
#include <memory>

#include "app/features/main_feature.h"
#include "app/key_filter.h"
#include "app/osd_dialog.h"
#include "app/tray_icon.h"

namespace gm::win {

class TrayFeature final : public MainFeature {
 public:
  // `icon` is the program's shared icon (not destroyed here).
  TrayFeature(const FeatureContext& context, HINSTANCE instance, HICON icon)
      : MainFeature(context), instance_(instance), icon_(icon) {}
  void AddHandlers(std::vector<EventHandler>&) override {}
  void Start() override;
  void Stop() override;
  // The icon, the display and its timer, the menu commands and the support notice.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnTrayIconMessage(WPARAM iconId, LPARAM mouseMessage);
  void ShowStageDisplay();

  HINSTANCE instance_;
  HICON icon_;
  CTrayIcon trayIcon_;
  std::unique_ptr<CStageDisplay> stageDisplay_;  // made once the window exists
  CKeyFilter keyFilter_;
};

}  // namespace gm::win
