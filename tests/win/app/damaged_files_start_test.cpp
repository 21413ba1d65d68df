// The demo started on a data folder holding a damaged settings file: it starts and shows its
// window, keeps the damaged file whole as <name>.damaged, writes a readable file in its place and
// names the kept file in one notice; the next start finds nothing to say. A first start, whose files
// are only missing, shows no notice.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/main_window_support.h"
#include "settings/app_config.h"
#include "settings/profile_file.h"
#include "settings/profile_record.h"
#include "settings/text_file.h"

using namespace std::chrono_literals;

namespace {

// The long notice that names the kept files, in design units.
constexpr int kNoticeWidth = 429;
constexpr int kNoticeHeight = 200;

std::string ReadBytes(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream(std::filesystem::path(path), std::ios::binary | std::ios::trunc) << bytes;
}

class DamagedFilesAtStart : public apptest::DemoMainWindow {
 protected:
  std::wstring ConfigFile(const wchar_t* name) const { return DataFolder() + L"config\\" + name; }

  // The notice of kept files, waited for; none shows within `timeout` when there is nothing to say.
  HWND Notice(std::chrono::milliseconds timeout) const { return WaitForDialog(kNoticeWidth, kNoticeHeight, timeout); }

  // Closes the notice as its OK button would and waits until it has gone.
  bool CloseNotice(HWND notice) const {
    PostMessageW(notice, WM_CLOSE, 0, 0);
    return gmtest::PumpUntil([&] { return !IsWindow(notice); }, 10s);
  }
};

TEST_F(DamagedFilesAtStart, AFirstStartWhoseFilesAreOnlyMissingSaysNothing) {
  EXPECT_FALSE(Notice(3s)) << "a notice on a first start";
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(DataFolder() + L"config")))
    EXPECT_NE(entry.path().extension(), ".damaged") << entry.path();
  EXPECT_TRUE(CloseAndWait());
}

TEST_F(DamagedFilesAtStart, EachDamagedFileIsKeptWholeAndNamedOnce) {
  ASSERT_TRUE(CloseAndWait());  // the first start wrote every settings file
  struct Case {
    const wchar_t* name;
    std::string bytes;
  };
  const Case cases[] = {
      {L"config.ini", "not a configuration"},
      {L"default0.psf", std::string("\xFF\xFE[\0S\0", 6)},  // cut after two characters
      {L"default3.psf", ""},
      {L"MacroLibraryFile.mlf", "not a macro library"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    const std::wstring file = ConfigFile(c.name);
    WriteBytes(file, c.bytes);
    StartAndWaitPainted();
    if (HasFatalFailure()) return;
    HWND notice = Notice(20s);
    ASSERT_TRUE(notice) << "no notice of the kept file";
    EXPECT_EQ(ReadBytes(file + L".damaged"), c.bytes) << "the damaged file was not kept whole";
    EXPECT_TRUE(CloseNotice(notice));
    EXPECT_FALSE(Notice(1s)) << "a second notice";
    ASSERT_TRUE(CloseAndWait());
  }
  // What replaced them reads back, and the next start has nothing to say.
  gm::CStdioFileEx config;
  gm::AppConfigTable table;
  ASSERT_TRUE(config.Open(ConfigFile(L"config.ini"), gm::kOpenForReading));
  EXPECT_GT(gm::ReadAppConfigLines(config, table), 0);
  gm::ProfileRecord record;
  EXPECT_TRUE(gm::ReadProfileRecord(ConfigFile(L"default0.psf"), record));
  EXPECT_TRUE(gm::ReadProfileRecord(ConfigFile(L"default3.psf"), record));
  StartAndWaitPainted();
  EXPECT_FALSE(Notice(3s)) << "a notice when nothing was damaged";
  EXPECT_TRUE(CloseAndWait());
}

}  // namespace
