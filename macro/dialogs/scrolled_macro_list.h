#pragma once
// A macro list (the library tree or a macro's actions) with its vertical scroll bar beside it, as
// the macro manager and the macro selection dialog show them: the two controls, made together on
// the dialog's layer 1, and the rules that keep them in step. The bar's arrows move one row and a
// press beside the thumb a page; dragging the thumb or turning the wheel moves the list; the first
// row shown always lies between the top and the last full page.
#include <functional>
#include <memory>
#include <vector>

#include "ui/dlg_base.h"
#include "macro/dialogs/macro_lists.h"
#include "ui/scroll_bar.h"

namespace gm::win {

class CScrolledMacroList {
 public:
  struct Rules {
    int wheelRows = 1;    // rows one wheel notch moves
    int pageOverlap = 0;  // rows of the old page a page step keeps in view
  };

  CScrolledMacroList() = default;
  explicit CScrolledMacroList(Rules rules) : rules_(rules) {}

  // Adds `list` and a scroll bar (id `barId`, at `barRect` in pixels) to `dialog` on layer 1, the
  // list first. Returns the list.
  template <typename List>
  List* Create(CDlgBase& dialog, std::unique_ptr<List> list, UINT barId, const RECT& barRect) {
    list->LoadSkin();
    List* raw = dialog.AddControl(1, std::move(list));
    list_ = raw;
    auto bar = std::make_unique<CVScrollBar>(dialog, barId, barRect);
    bar->LoadArrows();
    bar_ = dialog.AddControl(1, std::move(bar));
    return raw;
  }

  CMacroListBase* List() const { return list_; }
  CVScrollBar* Bar() const { return bar_; }

  // An event of the bar (a part pressed, the thumb dragged or let go): the list follows.
  void OnBarEvent(LPARAM event, WPARAM part);
  // Appends the handler rows of the bar `barId`'s events, each letting the list follow (then
  // running `after`, when given).
  void AddBarRows(std::vector<EventHandler>& rows, UINT barId, std::function<void()> after = {});
  // `notches` of the wheel (up positive): the list moves `wheelRows` a notch.
  void OnWheel(int notches);
  // Shows `row` first, as far as the list reaches, and lets the bar follow.
  void ScrollTo(int row);
  // The bar shows where the list stands (left alone while its thumb is dragged).
  void SyncBar();

 private:
  Rules rules_;
  CMacroListBase* list_ = nullptr;
  CVScrollBar* bar_ = nullptr;
};

}  // namespace gm::win
