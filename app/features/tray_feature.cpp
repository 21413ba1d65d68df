#include "app/features/tray_feature.h"

#include "app/app_state.h"
#include "app/main_controller.h"
#include "app/stage_display.h"
#include "app/tray_actions.h"
#include "app/window_host.h"
#include "settings/language_indexes.h"
#include "app/app_messages.h"
#include "ui/ui_context.h"

namespace gm::win {
namespace {
// The icon's tip: the product's name, the same in every language.
constexpr wchar_t kTrayTip[] = L"Gaming Mouse";
}  // namespace

void TrayFeature::Start() {
  const HWND window = context_.window.Window();
  stageDisplay_ = std::make_unique<CStageDisplay>(instance_, window);
  keyFilter_.Install(window);
  // A shell that is not running yet (or refuses) is answered by TaskbarCreated later.
  trayIcon_.Add(window, icon_, kTrayTip);
}

void TrayFeature::Stop() {
  if (stageDisplay_) stageDisplay_->Close();
  keyFilter_.Remove();
  trayIcon_.Remove();
}

bool TrayFeature::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case msg::kTrayIcon:
      result = OnTrayIconMessage(wParam, lParam);
      return true;
    case msg::kStageDisplay:
      if (wParam == 1) ShowStageDisplay();
      return true;
    case WM_TIMER:
      if (wParam != kTimerStageDisplay) return false;
      if (stageDisplay_) stageDisplay_->OnTimer();
      return true;
    case WM_COMMAND:
      if (lParam != 0) return false;  // a menu's command, not a control's notification
      if (LOWORD(wParam) == kTrayCommandShow) {
        context_.controller.OnShowRequest();
        return true;
      }
      if (LOWORD(wParam) == kTrayCommandExit) {
        context_.window.ExitProgram();
        return true;
      }
      return false;
    case msg::kShowSupport:
      context_.host.ShowModalNotice(kTextSupportContact);
      return true;
    default:
      break;
  }
  if (message != 0 && message == trayIcon_.TaskbarCreatedMessage()) {
    trayIcon_.Readd();
    return true;
  }
  return false;
}

LRESULT TrayFeature::OnTrayIconMessage(WPARAM iconId, LPARAM mouseMessage) {
  switch (TrayActionOf(iconId, static_cast<unsigned long long>(mouseMessage))) {
    case TrayAction::kNotOurs:
      return 1;
    case TrayAction::kShow:
      context_.controller.OnShowRequest();
      break;
    case TrayAction::kMenu:
      CTrayIcon::ShowMenu(context_.window.Window(), context_.ui.Text(kTextProfiles), context_.ui.Text(kTextExit));
      break;
    case TrayAction::kNone:
      break;
  }
  return 0;
}

void TrayFeature::ShowStageDisplay() {
  if (!stageDisplay_ || !context_.window.LiveController()) return;
  const AppState& state = context_.state;
  stageDisplay_->Show(StageDisplayTextsOf(state.CurrentRecord(), state.sensor), state.font.name,
                      state.env.displayScale);
}

}  // namespace gm::win
