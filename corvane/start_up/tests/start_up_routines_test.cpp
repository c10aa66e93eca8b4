// The start-up's small routines on the unit's registry, files and processes: the software name,
// the copy of the touch calibration and the boot snapshot.
#include <cstring>

#include "corvane/process_list.h"
#include "corvane/start_up/touch_calibration_backup.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/registry.h"
#include "platform/kernel/process.h"
#include "platform/win/touch_calibration.h"
#include "services/os_version.h"

namespace corvane_testing {
namespace {

using namespace std::string_view_literals;

class StartUpRoutineTest : public UnitTest {
 protected:
  static void SetIdentPath(std::u16string_view path) {
    ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->WriteString(IDENT_PATH_VALUE, path), fs::RegResult::Ok);
  }
  static void SetCalibration(std::u16string_view text) {
    ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, text), fs::RegResult::Ok);
  }
  static Bytes Utf16(std::u16string_view text) {
    Bytes bytes;
    for (const char16_t unit : text) {
      bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return bytes;
  }
  bool DesktopIniExists() const { return stdfs::exists(Host("NandStore/desktop.ini")); }
  Bytes DesktopIni() const { return ReadHostFile(Host("NandStore/desktop.ini")); }
};

// A buffer of `capacity` units with a marked unit after it, filled by GetOSVersion.
struct NameBuffer {
  explicit NameBuffer(std::size_t capacity) : units(capacity + 1, u'#') { std::fill_n(units.begin(), capacity, u'\0'); }
  std::u16string Text() const { return std::u16string(units.data()); }
  bool MarkKept() const { return units.back() == u'#'; }
  std::vector<char16_t> units;
};

TEST_F(StartUpRoutineTest, GetOSVersionCopiesAtMostTheRoomLessOneAndEndsTheText) {
  const std::u16string longest(31, u'x');  // 62 bytes and the terminator: the most that is read
  struct Case {
    std::u16string_view value;
    std::size_t capacity;
    std::u16string_view text;
  } cases[] = {
      {u"604@@ARM", 30, u"604@@ARM"}, {u"604@@ARM", 9, u"604@@ARM"}, {u"604@@ARM", 4, u"604"},
      {u"604@@ARM", 1, u""},          {longest, 30, std::u16string_view(longest).substr(0, 29)},
      {longest, 32, longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value.size()) + " units into " + std::to_string(c.capacity));
    SetIdentPath(c.value);
    NameBuffer buffer(c.capacity);
    GetOSVersion(buffer.units.data(), c.capacity);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_TRUE(buffer.MarkKept()) << "nothing past the caller's room";
  }
  EXPECT_TRUE(LogLinesWith("GetOSVersion").empty());
}

TEST_F(StartUpRoutineTest, GetOSVersionLeavesTheBufferWhenTheValueCannotBeRead) {
  struct Case {
    std::function<void()> value;
    const char* line;
  } cases[] = {
      {[] { SetIdentPath(std::u16string(32, u'y')); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 234"},
      {[] { ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->WriteDword(IDENT_PATH_VALUE, 604), fs::RegResult::Ok); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 13"},
      {[] { ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->DeleteValue(IDENT_PATH_VALUE), fs::RegResult::Ok); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.value();
    NameBuffer kept(30);
    kept.units[0] = u'k';
    GetOSVersion(kept.units.data(), 30);
    EXPECT_EQ(kept.Text(), u"k");
    EXPECT_EQ(LogLinesEndingWith(c.line).size(), 1u);
  }
}

TEST_F(StartUpRoutineTest, TheCalibrationIsCopiedOnlyFromAGoodReading) {
  const std::u16string points = u"401,239 82,50 79,430 718,433 721,47";
  const std::u16string full(CALIBRATION_COPY_UNITS, u'7');
  struct Case {
    const char* name;
    std::function<void()> value;  // the registry before the call
    std::optional<Bytes> file;    // what desktop.ini holds after it; none: missing
    const char* line;
  } cases[] = {
      {"the text", [&] { SetCalibration(points); }, Utf16(points), nullptr},
      {"up to its first zero", [&] { SetCalibration(u"12,34 56,78\0 garbage"sv); }, Utf16(u"12,34 56,78"), nullptr},
      {"256 units", [&] { SetCalibration(full); }, Utf16(full), nullptr},
      {"257 units", [&] { SetCalibration(full + u"7"); }, std::nullopt,
       "TCHCAL : Failed to read CalibrationData, errorcode = 234"},
      {"empty", [] { SetCalibration(u""); }, std::nullopt, nullptr},
      {"not a text",
       [] { ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->WriteDword(win::kCalibrationValue, 1), fs::RegResult::Ok); },
       std::nullopt, "TCHCAL : Failed to read CalibrationData, errorcode = 13"},
      {"missing",
       [] { ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->DeleteValue(win::kCalibrationValue), fs::RegResult::Ok); },
       std::nullopt, "TCHCAL : Failed to read CalibrationData, errorcode = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stdfs::remove(Host("NandStore/desktop.ini"));
    c.value();
    const std::size_t linesBefore = LogLinesWith("TCHCAL").size();
    EXPECT_EQ(BackupTouchCalibration(), 1);
    ASSERT_EQ(DesktopIniExists(), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(DesktopIni(), *c.file) << "no byte-order mark, no terminator";
    }
    const std::vector<std::string> lines = LogLinesWith("TCHCAL");
    ASSERT_EQ(lines.size(), linesBefore + (c.line ? 1 : 0));
    if (c.line) {
      EXPECT_TRUE(lines.back().ends_with(c.line)) << lines.back();
    }
  }
}

TEST_F(StartUpRoutineTest, AnExistingCopyIsLeftAlone) {
  SetCalibration(u"1,1 2,2 3,3 4,4 5,5");
  const Bytes old = Utf16(u"old");
  WriteUnitFile("NandStore/desktop.ini", old);
  EXPECT_EQ(BackupTouchCalibration(), 0);
  EXPECT_EQ(DesktopIni(), old);
}

TEST_F(StartUpRoutineTest, WithoutTheTouchKeyNothingIsWritten) {
  EXPECT_EQ(BackupTouchCalibration(), 1);
  EXPECT_FALSE(DesktopIniExists());
  EXPECT_EQ(LogLinesWith("TCHCAL : Failed to open touch registry key, errorcode = 2").size(), 1u);
}

TEST_F(StartUpRoutineTest, TheBootSnapshotRecordsAtMostTwentyProcessesInStartOrder) {
  std::vector<kernel::ProcessInfo> held(22);
  kernel::StartOptions options;
  options.suspended = true;
  for (kernel::ProcessInfo& process : held) ASSERT_TRUE(kernel::StartHostProcess("/bin/sleep", u"3600", options, &process));
  ProcessList list;
  EXPECT_EQ(EnumerateProc(list), MAX_SYS_PROC);
  for (std::size_t i = 0; i < MAX_SYS_PROC; ++i) EXPECT_EQ(list.Ids[i], held[i].processId) << i;
  EXPECT_EQ(LogLinesWith("[EnumerateProc]Over the MAX_SYS_PROC!!").size(), 2u);
}

}  // namespace
}  // namespace corvane_testing
