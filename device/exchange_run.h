#pragma once
// The busy state of the device link. A run of exchanges with the mouse (a configuration upload,
// a priming of the shadows, a factory reset, a pairing request, a firmware update) holds the link
// from its first report to its last wait through an ExchangeRun. A second run asked for while
// one holds the link is refused, never nested. The refused caller learns it from its return value
// and tries again later.
//
// Threads: in the window every run is a job of the device thread (device/device_jobs.h), which
// runs them one after the other, so there no run is ever refused for another; the window's thread
// makes none and never reads the state. gmctl makes its runs on its only thread; its firmware
// update (and the window's firmware job, which shares the code) is given the state as the
// bootloader link's guard. The state is one atomic flag taken with an exchange (acquire on taking,
// release on giving back), so a run sees everything the previous run wrote, on whichever thread.
#include <atomic>

namespace gm {

class LinkBusy {
 public:
  LinkBusy() = default;
  LinkBusy(const LinkBusy&) = delete;
  LinkBusy& operator=(const LinkBusy&) = delete;

  bool Busy() const { return busy_.load(std::memory_order_acquire); }

 private:
  friend class ExchangeRun;
  std::atomic<bool> busy_{false};
};

// Marks the link busy for its lifetime, unless another run already holds it: then it holds
// nothing and Started() is false, and the caller must do nothing on the link.
class ExchangeRun {
 public:
  explicit ExchangeRun(LinkBusy& link)
      : link_(link), started_(!link.busy_.exchange(true, std::memory_order_acquire)) {}
  ~ExchangeRun() {
    if (started_) link_.busy_.store(false, std::memory_order_release);
  }
  ExchangeRun(const ExchangeRun&) = delete;
  ExchangeRun& operator=(const ExchangeRun&) = delete;

  bool Started() const { return started_; }

 private:
  LinkBusy& link_;
  const bool started_;
};

}  // namespace gm
