#pragma once
// The main window is a host and a set of features, one per area (button assignment, DPI stages and
// the other settings, profiles, macro manager, firmware and updates, tray and display). A feature
// owns its handler rows and the window messages it answers; what it needs comes in through its
// context: the application state, the controller, the controller's window host, the toolkit's
// context (texts, scale, open dialogs) and the window itself as a small interface
// (app/main_window_access.h).
#include <windows.h>

#include <vector>

#include "app/main_window_access.h"
#include "ui/dlg_base.h"

namespace gm {
struct AppState;
class MainController;
class WindowHost;
}  // namespace gm
namespace gm::ui {
struct UiContext;
}

namespace gm::win {

struct FeatureContext {
  AppState& state;
  MainController& controller;
  WindowHost& host;
  const ui::UiContext& ui;
  MainWindowAccess& window;
};

class MainFeature {
 public:
  explicit MainFeature(const FeatureContext& context) : context_(context) {}
  virtual ~MainFeature() = default;
  MainFeature(const MainFeature&) = delete;
  MainFeature& operator=(const MainFeature&) = delete;

  // Appends the feature's {control, event, handler} rows.
  virtual void AddHandlers(std::vector<EventHandler>& rows) = 0;
  // The window exists (start-up), and the window is shutting down.
  virtual void Start() {}
  virtual void Stop() {}
  // A message that crossed into the main window (from another window, a thread or the shell);
  // true when the feature answered it, with the message's result in `result`.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) { return false; }

 protected:
  FeatureContext context_;
};

}  // namespace gm::win
