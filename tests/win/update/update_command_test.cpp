// The update command from the version check to its notice, against a server on 127.0.0.1 inside
// this process; the test answers the dialogs from a timer and records the notices shown.
#include "update/loopback_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "settings/language_indexes.h"
#include "ui/control_base.h"
#include "ui/dialog_table.h"
#include "dialogs/attention_dlg.h"
#include "ui/ui_test_support.h"
#include "win_test_support.h"
#include "tests/keys/test_public_key.h"
#include "update/update_server.h"
#include "dialogs/download_dlg.h"
#include "dialogs/update_command.h"
#include "update/win32/wininet_source.h"

namespace {

using gmtest::LoopbackHttpServer;

const std::string kBom("\xFF\xFE", 2);

std::string Wide(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += {c, '\0'};
  return out;
}

// Every tick presses OK (start on the download dialog, OK on a notice) on the newest dialog and
// records the message of each notice it meets.
std::vector<std::wstring> gNotices;
HWND gLastNotice = nullptr;
const gm::DialogTable* gDialogs = nullptr;

void CALLBACK AnswerTimer(HWND, UINT, UINT_PTR, DWORD) {
  HWND dlg = nullptr;
  for (void* e : gDialogs->Entries()) {
    if (e) dlg = static_cast<HWND>(e);
  }
  if (!dlg) return;
  auto* window = gm::win::CDialogWindow::FromHandle(dlg);
  if (auto* notice = dynamic_cast<gm::win::CAttentionDlg*>(window)) {
    if (dlg == gLastNotice) return;  // already answered
    gLastNotice = dlg;
    gNotices.push_back(notice->Message());
  }
  uitest::ClickControl(dlg, gm::win::CAttentionDlg::kOk);  // the download dialog's start button shares the id
}

class UpdateCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i : {gm::kTextCancel, gm::kTextAttention, gm::kTextDownloadButton}) ui_.texts[i] = L"text";
    ui_.texts[gm::kTextUpdateCheckFailed] = L"check failed";
    ui_.texts[gm::kTextUpdateLatest] = L"latest";
    ui_.texts[gm::kTextUpdateAvailable] = L"available";
    ui_.texts[gm::kTextDownloadDone] = L"done";
    ui_.texts[gm::kTextInstallerNotVerified] = L"not verified";
    ui_.texts[gm::kTextReleaseSignatureMissing] = L"no signature";
    ui_.texts[gm::kTextReleaseBadSignature] = L"bad signature";
    ui_.texts[gm::kTextReleaseVersionMismatch] = L"version mismatch";
    ui_.texts[gm::kTextReleaseInstallerAltered] = L"altered";
    ui_.texts[gm::kTextInstallerUnreadable] = L"unreadable";
    gDialogs = &ui_.dialogs;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    folder_ = std::wstring(base) + L"gm_update_cmd_" + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder_.c_str(), nullptr);
    gNotices.clear();
    gLastNotice = nullptr;
  }
  void TearDown() override {
    gDialogs = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(folder_), ec);
  }
  bool Run(LoopbackHttpServer& server) {
    gm::win::WinInetSource source(INTERNET_OPEN_TYPE_DIRECT);
    const UINT_PTR timer = SetTimer(nullptr, 0, 150, &AnswerTimer);
    const bool end = gm::win::RunUpdateCommand(ui_.context, nullptr, source, gm::UpdateServer{server.BaseUrl() + L"/gm/", gmtest::kTestSigningKey}, folder_);
    KillTimer(nullptr, timer);
    return end;
  }
  bool Exists(const wchar_t* relative) const {
    return GetFileAttributesW((folder_ + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
  }

  uitest::SkinFolder skins_;
  uitest::TestUi ui_{skins_};
  std::wstring folder_;  // the data folder the command keeps its files in
};

TEST_F(UpdateCommandTest, SameVersionOnTheServerSaysUpToDate) {
  LoopbackHttpServer server(
      {{"/gm/VersionInfo.txt", LoopbackHttpServer::Response(200, kBom + Wide("2.1.6\n"))}});
  ASSERT_TRUE(server.Listening());
  EXPECT_FALSE(Run(server));
  EXPECT_EQ(gNotices, std::vector<std::wstring>{L"latest"});
  EXPECT_EQ(server.Requests(), 1);
  EXPECT_TRUE(Exists(L"update\\VersionInfo.ini"));
}

// The version check runs beside the window's thread: while a slow server takes a second to
// answer, the owner window stays disabled but goes on answering messages, and it is enabled
// again afterwards.
TEST_F(UpdateCommandTest, TheWindowAnswersWhileASlowServerIsAsked) {
  LoopbackHttpServer server({{"/late/VersionInfo.txt", LoopbackHttpServer::Response(200, kBom + Wide("2.1.6\n"))}});
  ASSERT_TRUE(server.Listening());
  HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(owner);
  std::atomic<bool> stop{false}, sawDisabled{false};
  std::atomic<int> answers{0};
  std::thread probe([&] {
    while (!stop) {
      DWORD_PTR ignored = 0;
      if (SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored)) ++answers;
      if (!IsWindowEnabled(owner)) sawDisabled = true;
      Sleep(5);
    }
  });
  gm::win::WinInetSource source(INTERNET_OPEN_TYPE_DIRECT);
  const UINT_PTR timer = SetTimer(nullptr, 0, 150, &AnswerTimer);
  const bool end = gm::win::RunUpdateCommand(ui_.context, owner, source, gm::UpdateServer{server.BaseUrl() + L"/late/", gmtest::kTestSigningKey}, folder_);
  KillTimer(nullptr, timer);
  const int answeredDuringTheCommand = answers;
  stop = true;
  probe.join();
  EXPECT_FALSE(end);
  EXPECT_EQ(gNotices, std::vector<std::wstring>{L"latest"});
  // A thread held for the whole transfer would answer once or twice; this one every few ms.
  EXPECT_GE(answeredDuringTheCommand, 20);
  EXPECT_TRUE(sawDisabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST_F(UpdateCommandTest, MissingInstallerIsReportedAndNothingStarts) {
  LoopbackHttpServer server(
      {{"/gm/VersionInfo.txt", LoopbackHttpServer::Response(200, kBom + Wide("2.1.7\n"))}});
  ASSERT_TRUE(server.Listening());
  EXPECT_FALSE(Run(server));
  EXPECT_EQ(gNotices, std::vector<std::wstring>{L"check failed"});
  EXPECT_EQ(server.Requests(), 2);  // the version file, then installer_V2.1.7.exe
  EXPECT_FALSE(Exists(L"update\\update.exe"));
}

TEST_F(UpdateCommandTest, ErrorPageForTheVersionFileSaysTheCheckFailed) {
  LoopbackHttpServer server({{"/gm/VersionInfo.txt",
                              LoopbackHttpServer::Response(200, "<html>Service unavailable</html>")}});
  ASSERT_TRUE(server.Listening());
  EXPECT_FALSE(Run(server));
  EXPECT_EQ(gNotices, std::vector<std::wstring>{L"check failed"});
  EXPECT_FALSE(Exists(L"update\\VersionInfo.ini"));
}

std::string FileBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char chunk[65536];
  DWORD n = 0;
  while (ReadFile(file, chunk, sizeof chunk, &n, nullptr) && n > 0) bytes.append(chunk, n);
  CloseHandle(file);
  return bytes;
}

// The downloaded installer (a stand-in that records that it ran) is started only when the
// signature beside it, made by OpenSSL with the test key at build time, verifies with the key the
// server is known by (CNG under Wine), for the announced version and the downloaded bytes; otherwise
// it is deleted and a notice says why. A digest beside it, which whoever answers for the server can
// publish for any file, no longer lets anything run.
TEST_F(UpdateCommandTest, InstallerRunsOnlyWhenSignedForTheAnnouncedVersion) {
  const std::string installer = FileBytes(gmtest::BinFolder() + L"InstallerStandIn.exe");
  const std::string signature = FileBytes(gmtest::BinFolder() + L"InstallerStandIn.exe.sig");
  const std::string olderSignature = FileBytes(gmtest::BinFolder() + L"InstallerStandIn.exe.2.1.5.sig");
  const std::string otherKeySignature = FileBytes(gmtest::BinFolder() + L"InstallerStandIn.exe.other-key.sig");
  ASSERT_FALSE(installer.empty());
  ASSERT_FALSE(signature.empty());
  ASSERT_FALSE(olderSignature.empty());
  ASSERT_FALSE(otherKeySignature.empty());
  std::string tampered = installer;
  tampered[tampered.size() / 2] = static_cast<char>(tampered[tampered.size() / 2] ^ 0x01);
  // The installer's SHA-256, as a hostile server would publish it beside the file it serves.
  const std::string digestLine = std::string(signature, signature.find("sha256=") + 7, 64) + "  installer_V2.1.7.exe\n";
  const struct {
    const char* name;
    const std::string* served;     // the installer's bytes
    const std::string* signature;  // nullptr: none on the server
    bool runs;
    std::vector<std::wstring> notices;
  } cases[] = {
      {"signed release", &installer, &signature, true, {L"done"}},
      {"one bit of the installer changed", &tampered, &signature, false, {L"altered"}},
      {"only a matching digest", &installer, nullptr, false, {L"no signature"}},
      {"signed with another key", &installer, &otherKeySignature, false, {L"bad signature"}},
      {"older signed release offered as newer", &installer, &olderSignature, false, {L"version mismatch"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, std::string> files = {
        {"/gm/VersionInfo.txt", LoopbackHttpServer::Response(200, kBom + Wide("2.1.7\n"))},
        {"/gm/installer_V2.1.7.exe", LoopbackHttpServer::Response(200, *c.served)},
        {"/gm/installer_V2.1.7.exe.sha256", LoopbackHttpServer::Response(200, digestLine)}};
    if (c.signature) files["/gm/installer_V2.1.7.exe.sig"] = LoopbackHttpServer::Response(200, *c.signature);
    LoopbackHttpServer server(files);
    ASSERT_TRUE(server.Listening());
    gNotices.clear();
    gLastNotice = nullptr;

    EXPECT_EQ(Run(server), c.runs);
    EXPECT_EQ(gNotices, c.notices);
    EXPECT_EQ(server.Requests(), 3);  // version file, installer, signature
    const std::wstring installerPath = folder_ + L"update\\update.exe";
    if (c.runs) {
      EXPECT_TRUE(gmtest::PumpUntil([&] { return Exists(L"update\\update.exe.ran"); }, std::chrono::seconds(30)));
      // The stand-in has ended once its file can be deleted.
      EXPECT_TRUE(gmtest::PumpUntil([&] { return DeleteFileW(installerPath.c_str()) != 0; }, std::chrono::seconds(30)));
      DeleteFileW((installerPath + L".ran").c_str());
    } else {
      EXPECT_FALSE(Exists(L"update\\update.exe"));
      EXPECT_FALSE(Exists(L"update\\update.exe.ran"));
    }
  }
}

}  // namespace
