#pragma once
// The demo program's device backend: the simulated mouse behind its simulated bootloader, so that
// a whole firmware update can run against it. The flash holds the system image the program
// carries (an update leaves the system region alone) and an older application: the carried one
// with its last byte changed.
//
// Environment (tests set it; the real program never reads it):
//   GM_DEMO_TIME_SCALE=n      the firmware waits and pairing ticks run n times faster (1..1000;
//                             anything else is real time)
//   GM_DEMO_FIRMWARE_SKIP=A|B the mouse's wired status report asks the update to skip it through
//                             that byte
#include <memory>

#include "device/clock.h"
#include "device/hid_api.h"
#include "sim/sim_mouse.h"

namespace gm::sim {
class SimBootloader;
}

namespace gm::win {

struct DemoBackend {
  std::unique_ptr<sim::SimMouse> mouse;  // must outlive `hid`, which wraps it
  std::unique_ptr<HidApi> hid;           // the bootloader over the mouse
  sim::SimBootloader* bootloader = nullptr;  // the same object as `hid`
};

// GM_DEMO_TIME_SCALE as a factor (1 when unset or out of range).
int DemoTimeScale();

// The mouse of `spec` behind its bootloader, whose waits run on `clock` (which must outlive it).
DemoBackend MakeDemoBackend(sim::MouseSpec spec, Clock& clock);

}  // namespace gm::win
