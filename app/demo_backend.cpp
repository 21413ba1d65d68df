#include "app/demo_backend.h"

#include <cstdlib>
#include <cwchar>

#include "dialogs/check_fw_dlg.h"
#include "sim/sim_bootloader.h"

namespace gm::win {

namespace {

void ApplyDemoFirmwareSkip(sim::MouseSpec& spec) {
  const wchar_t* value = _wgetenv(L"GM_DEMO_FIRMWARE_SKIP");
  if (!value) return;
  if (std::wcscmp(value, L"A") == 0) spec.firmwareSkipA = 1;
  if (std::wcscmp(value, L"B") == 0) spec.firmwareSkipB = 1;
}

}  // namespace

int DemoTimeScale() {
  const wchar_t* value = _wgetenv(L"GM_DEMO_TIME_SCALE");
  if (!value) return 1;
  const long n = std::wcstol(value, nullptr, 10);
  return n >= 1 && n <= 1000 ? static_cast<int>(n) : 1;
}

DemoBackend MakeDemoBackend(sim::MouseSpec mouse, Clock& clock) {
  ApplyDemoFirmwareSkip(mouse);
  DemoBackend demo;
  demo.mouse = std::make_unique<sim::SimMouse>(std::move(mouse));
  sim::BootloaderSpec spec;
  if (auto system = LoadFirmwareResource(kSystemImageResource, kSystemImageMaxSize);
      system && system->size() >= kSystemWriteSize) {
    spec.system.assign(system->begin(), system->begin() + kSystemWriteSize);
  }
  if (auto app = LoadFirmwareResource(kAppImageResource, kAppImageMaxSize); app && app->size() > kImageHeaderSize) {
    app->back() ^= 0xFF;
    spec.application = std::move(*app);
  }
  auto boot = std::make_unique<sim::SimBootloader>(*demo.mouse, clock, std::move(spec));
  demo.bootloader = boot.get();
  demo.hid = std::move(boot);
  return demo;
}

}  // namespace gm::win
