#include "macro/dialogs/scrolled_macro_list.h"

#include <algorithm>

#include "ui/scroll_geometry.h"

namespace gm::win {

void CScrolledMacroList::OnBarEvent(LPARAM event, WPARAM part) {
  if (!list_ || !bar_) return;
  if (event == kEventValueChanged || event == kEventClicked) {
    ScrollTo(bar_->Position());
    return;
  }
  if (event != kEventPressed) return;
  const int first = list_->FirstRow(), page = list_->VisibleRows() - rules_.pageOverlap;
  switch (static_cast<int>(part)) {
    case ui::kScrollUpArrow: ScrollTo(first - 1); break;
    case ui::kScrollDownArrow: ScrollTo(first + 1); break;
    case ui::kScrollPageUp: ScrollTo(first - page); break;
    case ui::kScrollPageDown: ScrollTo(first + page); break;
    default: break;  // the thumb: it moves with the drag
  }
}

void CScrolledMacroList::AddBarRows(std::vector<EventHandler>& rows, UINT barId, std::function<void()> after) {
  for (const LPARAM kind : {kEventValueChanged, kEventPressed, kEventClicked}) {
    rows.push_back({barId, kind, [this, after](const ControlEventRecord& event) {
                      OnBarEvent(event.event, event.param);
                      if (after) after();
                    }});
  }
}

void CScrolledMacroList::OnWheel(int notches) {
  if (list_) ScrollTo(list_->FirstRow() - notches * rules_.wheelRows);
}

void CScrolledMacroList::ScrollTo(int row) {
  if (!list_) return;
  const int last = std::max(0, list_->RowCount() - list_->VisibleRows());
  list_->SetFirstRow(std::clamp(row, 0, last));
  list_->Invalidate();
  SyncBar();
}

void CScrolledMacroList::SyncBar() {
  if (!list_ || !bar_) return;
  if (!bar_->Dragging()) bar_->SetScroll(list_->FirstRow(), list_->VisibleRows(), std::max(1, list_->RowCount()));
  bar_->Invalidate();
}

}  // namespace gm::win
