#include "dialogs/check_fw_dlg.h"

#include <condition_variable>
#include <mutex>

#include "dialogs/firmware_stop_gate.h"
#include "device/firmware_update_job.h"
#include "dialogs/confirm_dlg.h"
#include "settings/language_indexes.h"
#include "ui/dialog_controls.h"
#include "ui/module_resource.h"
#include "dialogs/dialog_messages.h"
#include "ui/static_controls.h"

namespace gm::win {
namespace {

using D = CCheckFWDlg;

constexpr DialogFrame kFrame{429, 200, L"skins\\Frame_common.bmp"};
constexpr UINT_PTR kStartTimer = 1;
constexpr UINT_PTR kShowTimer = 2;
constexpr UINT kStartDelayMs = 100;
constexpr LayoutRect kBarRect{20, 120, 409, 132};
constexpr ULONGLONG kShowIntervalMs = 100;

constexpr ui::ControlSpec kControls[] = {
    ui::CloseCross(D::kClose, 405),
    ui::TextLine(D::kTitle, {21, 8, 380, 30}, ui::TextAlign::kLeft, kTextFirmwareTitle),
    ui::TextLine(D::kFileChecksum, {20, 40, 210, 58}, ui::TextAlign::kLeft),
    ui::TextLine(D::kDeviceChecksum, {220, 40, 409, 58}, ui::TextAlign::kLeft),
    ui::TextLine(D::kStatus, {10, 66, 419, 114}, ui::TextAlign::kCentreWrapped),
    ui::TextLine(D::kPercent, {160, 136, 270, 154}, ui::TextAlign::kCentre),
    ui::CaptionButton(D::kThird, {260, 170, 329, 190}, kTextOk),
    ui::CaptionButton(D::kCancel, {350, 170, 419, 190}, kTextCancel),
};

}  // namespace

// What the dialog shares with its update while it runs on the device thread: the window its news
// go to (cleared when the dialog goes), the stop gate its reports pass through, and the hold on its
// waits while the stop question is shown. The update keeps it alive until it has ended.
class FirmwareUpdateChannel final : public Clock {
 public:
  explicit FirmwareUpdateChannel(Clock& clock) : clock_(clock) {}

  void SetWindow(HWND window) {
    const std::lock_guard lock(mutex_);
    window_ = window;
  }
  // Posts `message` to the dialog unless it has gone.
  void Post(UINT message, WPARAM wParam = 0) {
    const std::lock_guard lock(mutex_);
    if (window_) PostMessageW(window_, message, wParam, 0);
  }

  // Called on the device thread before the first report: the reports go through the stop gate.
  HidApi& Through(HidApi& inner) {
    const std::lock_guard lock(mutex_);
    gate_.emplace(inner);
    if (stopped_) gate_->Stop();
    return *gate_;
  }
  void Stop() {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    if (gate_) gate_->Stop();
  }
  // While held, the update's next wait does not end (its report under way still goes out).
  void Hold(bool hold) {
    {
      const std::lock_guard lock(mutex_);
      held_ = hold;
    }
    released_.notify_all();
  }

  // Clock: the waits of the update.
  Millis Now() const override { return clock_.Now(); }
  void Sleep(Millis duration) override {
    {
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return !held_; });
    }
    clock_.Sleep(duration);
  }

 private:
  Clock& clock_;
  std::mutex mutex_;
  std::condition_variable released_;
  HWND window_ = nullptr;
  std::optional<FirmwareStopGate> gate_;
  bool stopped_ = false;
  bool held_ = false;
};

std::optional<std::vector<std::uint8_t>> LoadFirmwareResource(int id, std::size_t maxSize) {
  const auto bytes = ui::ModuleResourceBytes(GetModuleHandleW(nullptr), L"BIN", id);
  if (bytes.data() == nullptr || bytes.size() > maxSize) return std::nullopt;
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::span<const ui::ControlSpec> CCheckFWDlg::Controls() { return kControls; }

CCheckFWDlg::CCheckFWDlg(const ui::UiContext& context, HWND parent, FirmwareDeviceAccess access,
                         DeviceFirmwareFacts facts)
    : CDlgBase(context, parent),
      commands_(access.commands),
      clock_(access.clock),
      facts_(facts),
      channel_(std::make_shared<FirmwareUpdateChannel>(access.clock)) {
  Declare(kFrame, kControls, kIgnoreEnter);
  SetWindowTextFrom({kStatus, kPercent});
  SetHandlers({{kClose, kEventClicked, [this] { AskToClose(); }},
               {kCancel, kEventClicked, [this] { AskToClose(); }}});
}

// A dialog that goes while its update runs (the program is ending) stops it, and hears no more.
CCheckFWDlg::~CCheckFWDlg() {
  if (updating_) channel_->Stop();
  channel_->Hold(false);
  channel_->SetWindow(nullptr);
}

void CCheckFWDlg::CreateControls(const RECT& client) {
  CDlgBase::CreateControls(client);
  auto bar = std::make_unique<CStaticProgressBar>(*this, kBar, Scaled(kBarRect));
  bar->SetNormalImage(L"skins\\dpi_bar_bg.png");
  bar->SetBarImage(L"skins\\dpi_bar_fill.png");
  bar->SetBarValue(0);
  bar->SetBarMaximum(AppProgressMax(app_.size()));
  bar->SetVisible(false);
  AddControl(1, std::move(bar));
}

// In this order: the application image (a notice when it is unusable; the dialog still opens),
// the system image, the application's checksum; then the update starts 100 ms later.
BOOL CCheckFWDlg::OnInitDialog() {
  LoadImages();
  const BOOL result = CDlgBase::OnInitDialog();
  SetTimer(Hwnd(), kStartTimer, kStartDelayMs, nullptr);
  return result;
}

void CCheckFWDlg::LoadImages() {
  if (auto app = LoadFirmwareResource(kAppImageResource, kAppImageMaxSize); app && IsUsableAppImage(*app)) {
    app_ = std::move(*app);
  } else {
    const std::wstring text = context_.Text(kTextAppImageError);
    MessageBoxW(parent_, text.c_str(), context_.Text(kTextFirmwareTitle).c_str(), MB_OK | MB_ICONWARNING);
  }
  if (auto system = LoadFirmwareResource(kSystemImageResource, kSystemImageMaxSize)) system_ = std::move(*system);
  if (auto header = ParseImageHeader(app_, kAppHeaderOffset)) SetControlText(kFileChecksum, FormatFileChecksum(header->checksum));
}

bool CCheckFWDlg::OnDialogMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  if (message == WM_TIMER && wParam == kStartTimer) {
    KillTimer(Hwnd(), kStartTimer);
    RunUpdate();
  } else if (message == WM_TIMER && wParam == kShowTimer) {
    KillTimer(Hwnd(), kShowTimer);
    showTimerSet_ = false;
    ShowNews(true);
  } else if (message == msg::kFirmwareNews) {
    ShowNews(false);
  } else if (message == msg::kFirmwareDone) {
    UpdateEnded(static_cast<FirmwareResult>(wParam));
  } else if (message == WM_CLOSE && updating_) {
    // The program is closing its dialogs: stop without asking, and close once the update is out.
    RequestStop();
  } else if (message == WM_DESTROY && updating_) {
    // Ended without its close (a quit message ended the modal loop): the update stops.
    RequestStop();
    return false;
  } else {
    return false;
  }
  result = 0;
  return true;
}

void CCheckFWDlg::RunUpdate() {
  channel_->SetWindow(Hwnd());
  auto request = std::make_shared<FirmwareUpdateRequest>();
  request->app = app_;
  request->system = system_;
  request->facts = facts_;
  std::weak_ptr<FirmwareUpdateChannel> news = channel_;
  request->relay = std::make_shared<FirmwareProgressRelay>(
      [news] {
        if (auto channel = news.lock()) channel->Post(msg::kFirmwareNews);
      },
      nullptr);
  request->clock = channel_.get();
  request->through = [channel = channel_](HidApi& inner) -> HidApi& { return channel->Through(inner); };
  relay_ = request->relay;
  updating_ = true;
  const bool asked = commands_.StartFirmwareUpdate(request, [channel = channel_](FirmwareResult result) {
    channel->Post(msg::kFirmwareDone, static_cast<WPARAM>(result));
  });
  if (!asked) UpdateEnded(std::nullopt);
}

// The relay's news are shown at most every kShowIntervalMs: each rendering repaints the lines and
// the dialog's title, and the update's steps come far faster than anyone reads them. The relay
// wakes the dialog once and then waits until its news are taken, so the messages stay few.
void CCheckFWDlg::ShowNews(bool now) {
  if (!relay_) return;
  const ULONGLONG tick = GetTickCount64();
  if (!now && tick - lastShown_ < kShowIntervalMs) {
    if (!showTimerSet_) {
      showTimerSet_ = true;
      SetTimer(Hwnd(), kShowTimer, static_cast<UINT>(kShowIntervalMs - (tick - lastShown_)), nullptr);
    }
    return;
  }
  if (auto view = relay_->Take()) ShowView(*view);
  lastShown_ = tick;
}

void CCheckFWDlg::UpdateEnded(std::optional<FirmwareResult> result) {
  if (!updating_) return;
  ShowNews(true);
  updating_ = false;
  result_ = result;
  if (!result) {
    // Nothing was asked of the mouse.
    ShowStatus(kTextFirmwareUpdateFailed);
  } else {
    switch (*result) {
      case FirmwareResult::kBusy: ShowStatus(kTextFirmwareBusy); break;
      // Without a usable application image nothing is asked of the mouse.
      case FirmwareResult::kAppImageError: ShowStatus(kTextFirmwareUpdateFailed); break;
      case FirmwareResult::kUpdated:
        if (parent_) SendMessageW(parent_, msg::kFirmwareUpdated, 0, 0);
        break;
      default: break;
    }
  }
  if (closeAfterUpdate_) Close(IDCANCEL);
}

void CCheckFWDlg::OnCancel() { AskToClose(); }

void CCheckFWDlg::AskToClose() {
  if (!updating_) {
    Close(IDCANCEL);
    return;
  }
  if (asking_ || closeAfterUpdate_) return;
  asking_ = true;
  channel_->Hold(true);
  CConfirmDlg question(context_, Hwnd(), context_.Text(kTextFirmwareStopQuestion));
  const bool stop = question.DoModal() == IDOK;
  asking_ = false;
  if (stop && updating_) RequestStop();
  channel_->Hold(false);
  if (stop && !updating_) Close(IDCANCEL);
}

void CCheckFWDlg::RequestStop() {
  closeAfterUpdate_ = true;
  channel_->Stop();
  ShowStatus(kTextFirmwareStopping);
}

// ---- what the update shows ----

void CCheckFWDlg::ShowStatus(int textIndex) {
  // Once a stop is asked for, the line keeps saying so until the dialog closes.
  if (closeAfterUpdate_ && textIndex != kTextFirmwareStopping) return;
  SetControlText(kStatus, context_.Text(textIndex));
  shown_.status = FirmwareView::Status::kText;
  shown_.textIndex = textIndex;
}

// Only the lines that changed are set again (each setting repaints its line and the title).
void CCheckFWDlg::ShowView(const FirmwareView& view) {
  const bool statusChanged = view.status != shown_.status || view.textIndex != shown_.textIndex ||
                             view.step != shown_.step || view.total != shown_.total;
  if (statusChanged && !closeAfterUpdate_) {
    const std::wstring text = context_.Text(view.textIndex);
    switch (view.status) {
      case FirmwareView::Status::kText: SetControlText(kStatus, text); break;
      case FirmwareView::Status::kStep: SetControlText(kStatus, FormatStep(text, view.step, view.total)); break;
      case FirmwareView::Status::kCountdown: SetControlText(kStatus, FormatCountdown(text, view.step)); break;
      case FirmwareView::Status::kNone: break;
    }
  }
  if (view.progressShown && (!shown_.progressShown || view.progress != shown_.progress ||
                             view.progressMax != shown_.progressMax)) {
    if (auto* bar = dynamic_cast<CStaticProgressBar*>(GetControl(kBar))) {
      bar->SetBarMaximum(view.progressMax);
      bar->SetBarValue(view.progress);
      bar->SetVisible(true);
      RepaintControl(bar, false);
    }
  }
  if (view.progressShown && view.percent != shown_.percent) SetControlText(kPercent, view.percent);
  if (view.deviceChecksum != shown_.deviceChecksum)
    SetControlText(kDeviceChecksum, view.deviceChecksum ? FormatDeviceChecksum(*view.deviceChecksum) : L"");
  shown_ = view;
}

}  // namespace gm::win
