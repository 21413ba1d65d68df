#include "app/features/macro_manager_feature.h"

#include "app/app_state.h"
#include "app/main_controller.h"
#include "app/main_ids.h"
#include "macro/macro_manager_dlg.h"

namespace gm::win {

void MacroManagerFeature::AddHandlers(std::vector<EventHandler>& rows) {
  rows.push_back({kControlMacroManager, kEventClicked, [this] { OnMacroManager(); }});
}

void MacroManagerFeature::OnMacroManager() {
  AppState& state = context_.state;
  context_.controller.MacroManagerOpening();
  {
    CMacroManagerDlg manager(context_.ui, context_.window.Window(),
                             {state.library, state.selectedLocation, state.CurrentRecord(), state.env.dataFolder});
    manager.DoModal();
  }
  context_.controller.MacroManagerClosed();
  context_.window.RefreshFromProfile();
}

}  // namespace gm::win
