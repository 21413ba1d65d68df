#pragma once
// The main window's firmware update and pairing: the hidden pairing and firmware-update buttons
// open their dialogs, and the messages those dialogs send back (msg::kPairingRequested,
// msg::kFirmwareUpdated) are answered here. The exchanges themselves are device jobs asked for
// through the controller's command facade.
#include "app/features/main_feature.h"
#include "app/scaled_clock.h"

namespace gm::win {

class FirmwareFeature final : public MainFeature {
 public:
  // `firmwareClock` is the clock the update and the pairing ticks run on (real time, or faster in
  // the demo); it belongs to the window, whose demo backend runs on it too, and outlives the feature.
  FirmwareFeature(const FeatureContext& context, ScaledClock& firmwareClock)
      : MainFeature(context), firmwareClock_(firmwareClock) {}
  void AddHandlers(std::vector<EventHandler>& rows) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnPairing();
  void OnFirmwareUpdate();
  // msg::kPairingRequested from the pairing dialog: a msg::PairingRequestAnswer.
  LRESULT OnPairingRequested();
  // msg::kFirmwareUpdated from the update dialog.
  void OnFirmwareUpdated();

  ScaledClock& firmwareClock_;
};

}  // namespace gm::win
