#include "ui/event_queue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Record {
  unsigned id;
  int event;
  int param = 0;
};

struct Row {
  unsigned id;
  int event;
  std::function<void(const Record&)> run;
};

using Queue = gm::ui::EventQueue<Record, Row>;

TEST(EventQueueTest, EventsGoInOrderToTheFirstMatchingRowElseToTheFallback) {
  Queue queue;
  std::vector<std::string> log;
  queue.SetHandlers({{1, 2, [&](const Record& r) { log.push_back("1/2 first " + std::to_string(r.param)); }},
                     {1, 2, [&](const Record&) { log.push_back("1/2 second"); }},
                     {1, 3, [&](const Record& r) { log.push_back("1/3 " + std::to_string(r.param)); }}});
  queue.Push({1, 3, 5});
  queue.Push({9, 2, 77});
  queue.Push({1, 2, 6});
  queue.Deliver([] { return true; }, [&](const Record& r) { log.push_back("fallback " + std::to_string(r.param)); });
  // Each row receives its own event, data and all.
  EXPECT_EQ(log, (std::vector<std::string>{"1/3 5", "fallback 77", "1/2 first 6"}));
  EXPECT_TRUE(queue.Empty());
}

TEST(EventQueueTest, EventsQueuedByAHandlerGoOutInTheSamePassAfterTheOthers) {
  Queue queue;
  std::vector<unsigned> log;
  queue.SetHandlers({{1, 0, [&](const Record&) {
                        log.push_back(1);
                        queue.Push({3, 0});
                      }},
                     {2, 0, [&](const Record&) { log.push_back(2); }},
                     {3, 0, [&](const Record&) { log.push_back(3); }}});
  queue.Push({1, 0});
  queue.Push({2, 0});
  queue.Deliver([] { return true; }, [](const Record&) {});
  EXPECT_EQ(log, (std::vector<unsigned>{1, 2, 3}));
}

TEST(EventQueueTest, AWindowGoneStopsTheDeliveryAndKeepsTheRest) {
  Queue queue;
  bool alive = true;
  std::vector<unsigned> log;
  queue.SetHandlers({{1, 0, [&](const Record&) {
                        log.push_back(1);
                        alive = false;  // the handler closed the window
                      }},
                     {2, 0, [&](const Record&) { log.push_back(2); }}});
  queue.Push({1, 0});
  queue.Push({2, 0});
  queue.SetDeliveryAsked(true);
  queue.Deliver([&] { return alive; }, [](const Record&) {});
  EXPECT_EQ(log, (std::vector<unsigned>{1}));
  EXPECT_FALSE(queue.Empty());
  // The delivery ran: the next event asks for a new one.
  EXPECT_FALSE(queue.DeliveryAsked());
}

}  // namespace
