#pragma once
// Button assignment: the key combos open the main function menu, the menu opens its submenus beside
// itself, and a choice from any of them (or from the key-combination, rapid-fire, program-launch
// and macro selection dialogs some entries run) is stored on the combo's button through the
// assignment rules (assign/assignment_rules.h), which keep the mouse one left button. The menus
// report on the window's event queue with their menu's id, tagged with the combo; the dialogs,
// which run modally over the window, send their choice while they run.
#include <windows.h>

#include "app/features/main_feature.h"
#include "app/features/window_menus.h"
#include "assign/assignment_rules.h"

namespace gm::win {

class CComboButton;

class AssignmentFeature final : public MainFeature {
 public:
  explicit AssignmentFeature(const FeatureContext& context) : MainFeature(context), menus_(context.window) {}
  void AddHandlers(std::vector<EventHandler>& rows) override;
  // The choices the assignment dialogs send while they run.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnKeyComboClicked(UINT comboId);
  void RaiseMenus();
  void OnSubmenuAsked(const ControlEventRecord& event);
  void OnMenuChoice(FunctionMenuId menu, const ControlEventRecord& event);
  void OnDialogAsked(const ControlEventRecord& event);
  void RunDialog(AssignmentDialog dialog, UINT comboId);
  void RunMacroSelect(UINT comboId);
  void OnMacroSelected();
  void OnDialogChoice(UINT message, WPARAM path, LPARAM record);
  void StoreButtonChoice(UINT comboId, const AssignmentChoice& choice);
  void CloseMenus();
  void ReleaseCombo(UINT comboId);
  CComboButton* ComboOf(UINT comboId) const;

  WindowMenus menus_;
  // The assignment dialogs (key combination, rapid fire, program launch, macro selection) run
  // modally for the combo that asked, remembered while the dialog runs; their reports are stored
  // on that combo.
  UINT dialogCombo_ = 0;
};

}  // namespace gm::win
