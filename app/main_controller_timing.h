#pragma once
// The periods of the main controller's timers, shared by the files it is made of
// (app/main_controller*.cpp). Internal to the controller.
namespace gm::controller_timing {

constexpr unsigned kUploadDelayMs = 20;
constexpr unsigned kStatusRetryMs = 100;  // a status report waiting for the link tries again
constexpr unsigned kOneShotShortMs = 100;  // profile operation, rejected assignment
constexpr unsigned kSaveDelayMs = 10000;
constexpr unsigned kOnlineHintAtStartMs = 2000;
constexpr unsigned kOnlineHintAfterScanMs = 1000;
constexpr unsigned kOnlineHintFromWorkerMs = 100;
constexpr unsigned kBatteryPeriodMs = 1000;
constexpr unsigned kBleRescanMs = 300;
// How long after an upload whose commands the mouse partly left unacknowledged it is tried again
// (once: after that they wait for the next upload).
constexpr unsigned kUploadRetryMs = 1000;
// How soon the save and the BLE rescan try again while another run of exchanges holds the link.
constexpr unsigned kHeldLinkRetryMs = 500;

}  // namespace gm::controller_timing
