// The main window's companions under Wine: the notification icon's messages and menu, the
// on-screen display that a press of the simulated mouse's DPI button opens, and the keyboard
// filter. The shell reports activity on the icon with the icon's callback message; the tests send
// that message to the window directly, as the shell would (Wine under Xvfb may have no tray).
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/demo_panel.h"
#include "app/main_ids.h"
#include "app/stage_display.h"
#include "app/tray_icon.h"
#include "main_window_support.h"
#include "app/app_messages.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr wchar_t kDisplayClass[] = L"COSDDialog";
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr WPARAM kIconId = 128;

class Companions : public apptest::DemoMainWindow {
 protected:
  HWND Display() const { return gmtest::FindWindowOfProcess(kDisplayClass, process_.id); }
  HWND WaitForDisplay() const {
    HWND display = nullptr;
    gmtest::PumpUntil([&] { return (display = Display()) != nullptr && IsWindowVisible(display); }, 10s);
    return display;
  }
  std::wstring DisplayText(HWND display) const {
    wchar_t text[64] = {};
    GetWindowTextW(display, text, static_cast<int>(std::size(text)));
    return text;
  }
  // The icon's callback message as the shell sends it; the window's answer.
  LRESULT SendIconMessage(WPARAM iconId, LPARAM mouseMessage) const {
    DWORD_PTR answer = 99;
    SendMessageTimeoutW(window_, gm::msg::kTrayIcon, iconId, mouseMessage, SMTO_ABORTIFHUNG, 5000, &answer);
    return static_cast<LRESULT>(answer);
  }
  // Hides the window with its own minimise button (the window is then only reachable through the
  // icon), as the user would.
  void HideWithMinimiseButton() {
    ClickAt({1072, 12, 1087, 27});
    ASSERT_TRUE(gmtest::PumpUntil([&] { return !IsWindowVisible(window_); }, 10s)) << "the window did not hide";
  }
  // The stage line the display should show for the simulated mouse's stage, from the panel's
  // state line ("Stage 3, ..." counts from 1 like the display).
  std::wstring PanelStageLine() const {
    const std::wstring line = PanelText(CDemoPanel::kStateLine);
    const auto comma = line.find(L',');
    return L"DPI-" + line.substr(6, comma == std::wstring::npos ? std::wstring::npos : comma - 6) + L" ";
  }
  bool MenuShown() const {
    HWND menu = gmtest::FindWindowOfProcess(kMenuClass, process_.id);
    return menu && IsWindowVisible(menu);
  }
  // The active window of the program's user-interface thread.
  HWND ProgramActiveWindow() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info) ? info.hwndActive : nullptr;
  }
  bool Running() const { return WaitForSingleObject(process_.handle.Get(), 0) == WAIT_TIMEOUT; }
  void PostKeys(const std::string& keys) const {
    for (char k : keys) PostMessageW(window_, WM_KEYDOWN, static_cast<unsigned char>(k), 1);
  }
  // Posted after keys: the display this opens shows that the window has handled the keys before
  // it. Once that display has closed by its timer, whatever the keys posted has been handled too
  // (posted messages go before timer ticks).
  HWND DisplayAfterKeys() const {
    PostMessageW(window_, gm::msg::kStageDisplay, 1, 0);
    return WaitForDisplay();
  }
  bool DisplayCloses() const { return gmtest::PumpUntil([&] { return Display() == nullptr; }, 10s); }
  // The support notice: the attention dialog, told from other dialogs by its width.
  bool NoticeShown(std::chrono::milliseconds timeout) const {
    return gmtest::PumpUntil(
        [&] {
          HWND dialog = gmtest::FindWindowOfProcess(kDialogClass, process_.id);
          RECT client{};
          return dialog && IsWindowVisible(dialog) && GetClientRect(dialog, &client) &&
                 client.right == static_cast<LONG>(319 * scale_);
        },
        timeout);
  }
};

TEST_F(Companions, IconMessagesOfAnotherIconAreAnsweredWithOne) {
  EXPECT_EQ(SendIconMessage(kIconId + 1, WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(SendIconMessage(0, WM_RBUTTONUP), 1);
  EXPECT_EQ(SendIconMessage(kIconId, WM_MOUSEMOVE), 0);
  EXPECT_EQ(SendIconMessage(kIconId, WM_LBUTTONDOWN), 0);
  // None of them opened a menu or changed the window.
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(Shown());
}

// The hidden window comes back by a double click on the icon and by the menu's show command.
TEST_F(Companions, DoubleClickAndShowCommandBringTheHiddenWindowBack) {
  HideWithMinimiseButton();
  EXPECT_EQ(SendIconMessage(kIconId, WM_LBUTTONDBLCLK), 0);
  EXPECT_TRUE(gmtest::PumpUntil([&] { return Shown(); }, 10s)) << "double click";

  HideWithMinimiseButton();
  PostMessageW(window_, WM_COMMAND, MAKEWPARAM(gm::kTrayCommandShow, 0), 0);
  EXPECT_TRUE(gmtest::PumpUntil([&] { return Shown(); }, 10s)) << "show command";
}

// A right click opens the menu at the pointer; its first item shows the window.
TEST_F(Companions, RightClickMenuFirstItemShowsTheWindow) {
  HideWithMinimiseButton();
  PostMessageW(window_, gm::msg::kTrayIcon, kIconId, WM_RBUTTONUP);
  HWND menu = nullptr;
  ASSERT_TRUE(gmtest::PumpUntil(
      [&] { return (menu = gmtest::FindWindowOfProcess(kMenuClass, process_.id)) && IsWindowVisible(menu); }, 10s))
      << "no menu";
  // The menu's own loop takes the keys: the first item, then Enter.
  PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
  PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
  EXPECT_TRUE(gmtest::PumpUntil([&] { return Shown(); }, 10s));
  EXPECT_TRUE(gmtest::PumpUntil([&] { return !IsWindowVisible(menu); }, 10s)) << "the menu stayed open";
}

// The exit command closes the open dialogs first (here the support notice, which holds the main
// window in its own modal loop) and ends the program normally.
TEST_F(Companions, ExitCommandClosesTheDialogsAndEndsTheProgram) {
  PostKeys("SUPORSUPOR");
  ASSERT_TRUE(NoticeShown(10s)) << "no notice";
  PostMessageW(window_, WM_COMMAND, MAKEWPARAM(gm::kTrayCommandExit, 0), 0);
  ASSERT_TRUE(gmtest::PumpUntilExited(process_.handle.Get(), 30s)) << "the program did not end";
  DWORD code = 99;
  GetExitCodeProcess(process_.handle.Get(), &code);
  EXPECT_EQ(code, 0u);
}

// Two presses of the mouse's DPI button 1 s apart keep one display open until about 1.8 s after
// the second. The display never takes the activation.
TEST_F(Companions, TwoDpiPressesKeepOneDisplayUntilAbout1_8SecondsAfterTheLast) {
  const HWND foreground = GetForegroundWindow();
  ClickPanel(CDemoPanel::kDpiButton);
  const HWND display = WaitForDisplay();
  ASSERT_TRUE(display) << "no display";
  const auto first = Clock::now();
  EXPECT_TRUE(gmtest::PumpUntil([&] { return DisplayText(display).starts_with(PanelStageLine()); }, 5s))
      << DisplayText(display).c_str();
  const std::wstring firstStage = PanelStageLine();

  // The display of the first press is still the one shown 1 s later.
  EXPECT_TRUE(gmtest::PumpUntil([&] { return Display() != display || Clock::now() - first >= 1s; }, 5s));
  ASSERT_EQ(Display(), display) << "the display closed within 1 s";
  ClickPanel(CDemoPanel::kDpiButton);
  const auto second = Clock::now();
  EXPECT_TRUE(gmtest::PumpUntil(
      [&] { return PanelStageLine() != firstStage && DisplayText(display).starts_with(PanelStageLine()); }, 5s))
      << DisplayText(display).c_str();
  EXPECT_EQ(GetForegroundWindow(), foreground) << "the display took the activation";

  ASSERT_TRUE(gmtest::PumpUntil([&] { return Display() != display; }, 10s));
  const double open = std::chrono::duration<double>(Clock::now() - second).count();
  EXPECT_EQ(Display(), nullptr) << "a second display was opened";
  // Five or six 300 ms ticks after the second press, with room for a busy machine.
  EXPECT_GE(open, 1.2);
  EXPECT_LE(open, 2.8);
  EXPECT_EQ(GetForegroundWindow(), foreground);
}

TEST_F(Companions, DisplayIsAHalfOpaqueTopmostWindowInTheLowerRightCornerThatNeverActivates) {
  const HWND foreground = GetForegroundWindow();
  const HWND active = ProgramActiveWindow();
  ClickPanel(CDemoPanel::kDpiButton);
  const HWND display = WaitForDisplay();
  ASSERT_TRUE(display);
  const LONG_PTR ex = GetWindowLongPtrW(display, GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_LAYERED);
  EXPECT_TRUE(ex & WS_EX_TOPMOST);
  EXPECT_TRUE(ex & WS_EX_NOACTIVATE);
  EXPECT_EQ(GetWindow(display, GW_OWNER), nullptr);
  BYTE alpha = 0;
  DWORD flags = 0;
  if (GetLayeredWindowAttributes(display, nullptr, &alpha, &flags)) {
    EXPECT_EQ(alpha, 128);
    EXPECT_TRUE(flags & LWA_ALPHA);
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  RECT at{};
  GetWindowRect(display, &at);
  const gm::ui::IntRect expected = gm::StageDisplayRect({work.left, work.top, work.right, work.bottom}, scale_);
  EXPECT_EQ(at.left, expected.left);
  EXPECT_EQ(at.top, expected.top);
  EXPECT_EQ(at.right, expected.right);
  EXPECT_EQ(at.bottom, expected.bottom);
  // A click on the display leaves the active window as it was.
  DWORD_PTR answer = 0;
  SendMessageTimeoutW(display, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(display), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN),
                      SMTO_ABORTIFHUNG, 5000, &answer);
  EXPECT_EQ(answer, static_cast<DWORD_PTR>(MA_NOACTIVATE));
  EXPECT_EQ(GetForegroundWindow(), foreground);
  EXPECT_EQ(ProgramActiveWindow(), active);
  EXPECT_NE(ProgramActiveWindow(), display);
}

TEST_F(Companions, ReportRateOf8000HzIsShown) {
  for (int i = 0; i < 7 && PanelText(CDemoPanel::kRate) != L"Report rate: 8000 Hz"; ++i) ClickPanel(CDemoPanel::kRate);
  ASSERT_TRUE(PanelShows(CDemoPanel::kRate, L"Report rate: 8000 Hz"));
  const HWND display = WaitForDisplay();
  ASSERT_TRUE(display);
  EXPECT_TRUE(gmtest::PumpUntil([&] { return DisplayText(display).ends_with(L" 8000Hz"); }, 10s))
      << DisplayText(display).c_str();
}

// A rate code beyond the known ones (7, as a profile file may hold it) is shown as 8000Hz.
TEST_F(Companions, RateCode7IsShownAs8000Hz) {
  ASSERT_TRUE(CloseAndWait());
  gm::ProfileRecord record = SavedProfile();
  record.PollingRateValue = {7, 0, 0};
  WriteSavedProfile(record);
  StartAndWaitPainted();
  PostMessageW(window_, gm::msg::kStageDisplay, 1, 0);  // as the device workers do
  const HWND display = WaitForDisplay();
  ASSERT_TRUE(display);
  EXPECT_TRUE(DisplayText(display).ends_with(L" 8000Hz")) << DisplayText(display).c_str();
}

TEST_F(Companions, EnterAndEscapeLeaveTheMainWindowOpen) {
  PostKeys("\r\x1b\r\x1b");
  ASSERT_TRUE(DisplayAfterKeys());
  ASSERT_TRUE(DisplayCloses());
  EXPECT_TRUE(Running());
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_TRUE(Shown());
}

TEST_F(Companions, HiddenCodeOpensTheSupportNoticeAndABrokenOneDoesNot) {
  // Broken: a stray key in the second round, Escape in the middle.
  PostKeys("SUPORSUPXOR");
  PostKeys("SUPOR\x1bSUPOR\x1b");
  ASSERT_TRUE(DisplayAfterKeys());
  ASSERT_TRUE(DisplayCloses());
  EXPECT_FALSE(NoticeShown(0ms)) << "a broken code opened the notice";

  PostKeys("SUPORSUPOR");
  EXPECT_TRUE(NoticeShown(10s)) << "the code did not open the notice";
}

// The icon's owner: removing forgets the icon, so a shell restart does not bring it back.
TEST(TrayIcon, RemovedIconIsNotAddedAgain) {
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  {
    gm::win::CTrayIcon icon;
    EXPECT_FALSE(icon.Readd()) << "no icon yet";
    const bool added = icon.Add(window, LoadIconW(nullptr, IDI_APPLICATION), L"Gaming Mouse");
    // Wine under Xvfb may have no notification area: the answer is reported, not required.
    std::printf("the shell %s the icon\n", added ? "accepted" : "refused");
    EXPECT_NE(icon.TaskbarCreatedMessage(), 0u);
    icon.Remove();
    EXPECT_FALSE(icon.Readd());
  }
  DestroyWindow(window);
}

}  // namespace
