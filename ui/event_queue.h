#pragma once
// A window's control events and its handler table. A control queues what the user did; the window
// asks for one delivery (a posted message) and, once the message that caused the events has been
// handled, delivers them in the order they came: each to the first row of the table with its
// control and kind, else to a fallback. Events queued while delivering (a handler that changes
// another control) go out in the same pass. Portable: a record needs `id` and `event`, a row `id`,
// `event` and `run(record)`.
#include <deque>
#include <utility>
#include <vector>

namespace gm::ui {

template <typename Record, typename Row>
class EventQueue {
 public:
  void SetHandlers(std::vector<Row> rows) { rows_ = std::move(rows); }
  const std::vector<Row>& Handlers() const { return rows_; }

  void Push(const Record& record) { events_.push_back(record); }
  bool Empty() const { return events_.empty(); }

  // Whether a delivery has been asked for and has not yet run: one is enough for any number of
  // events.
  bool DeliveryAsked() const { return deliveryAsked_; }
  void SetDeliveryAsked(bool asked) { deliveryAsked_ = asked; }

  // Delivers the queued events in order while `alive()` holds (a handler may end the window);
  // what is left stays queued. `fallback(record)` takes an event no row takes.
  template <typename Alive, typename Fallback>
  void Deliver(Alive alive, Fallback fallback) {
    deliveryAsked_ = false;
    while (!events_.empty() && alive()) {
      const Record event = events_.front();
      events_.pop_front();
      const Row* row = RowFor(event);
      if (row) {
        row->run(event);
      } else {
        fallback(event);
      }
    }
  }

 private:
  const Row* RowFor(const Record& event) const {
    for (const Row& r : rows_)
      if (r.id == event.id && r.event == event.event) return &r;
    return nullptr;
  }

  std::vector<Row> rows_;
  std::deque<Record> events_;
  bool deliveryAsked_ = false;
};

}  // namespace gm::ui
