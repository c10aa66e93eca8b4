// The start-up's small routines on the unit's registry, files and processes: the copy of the touch
// calibration and the boot snapshot.
#include <cstring>

#include "corvane/process_list.h"
#include "corvane/start_up/touch_calibration_backup.h"
#include "corvane/tests/unit_fixture.h"
#include "platform/fs/registry.h"
#include "platform/kernel/process.h"
#include "platform/win/touch_calibration.h"

namespace corvane_testing {
namespace {

using namespace std::string_view_literals;

// Fixture that sets the calibration text in the registry and reads the copy in desktop.ini back as
// raw bytes.
class StartUpRoutineTest : public UnitTest {
 protected:
  static void SetCalibration(std::u16string_view text) {
    ASSERT_EQ(fs::RegistryKey::Create(win::kTouchKey)->WriteString(win::kCalibrationValue, text), fs::RegResult::Ok);
  }
  // Low byte first and without a byte-order mark, the exact form the copy is expected to have.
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

TEST_F(StartUpRoutineTest, TheCalibrationIsCopiedOnlyFromAGoodReading) {
  const std::u16string points = u"401,239 82,50 79,430 718,433 721,47";
  // Exactly as many units as the copy takes; one more and the reading fails, as the "257 units"
  // case shows.
  const std::u16string full(CALIBRATION_COPY_UNITS, u'7');
  // Each case gives the registry value, the expected file and the expected log line. The empty
  // text stands out: it leaves neither a file nor a line.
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
    // Needed between cases, since a copy that already exists is kept and the call then returns 0.
    stdfs::remove(Host("NandStore/desktop.ini"));
    c.value();
    // The log keeps the lines of earlier cases, so only the growth in their number tells what this
    // call printed.
    const std::size_t linesBefore = LogLinesWith("TCHCAL").size();
    // The result is 1 even when the reading failed; only the file and the log tell the cases
    // apart.
    EXPECT_EQ(BackupTouchCalibration(), 1);
    // Fatal on a mismatch, so that a file that is not there is never read below.
    ASSERT_EQ(DesktopIniExists(), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(DesktopIni(), *c.file) << "no byte-order mark, no terminator";
    }
    const std::vector<std::string> lines = LogLinesWith("TCHCAL");
    // Also guards lines.back(), which must not be called on an empty list.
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
  // 0 is the result for a copy that was already there, whatever the registry holds.
  EXPECT_EQ(BackupTouchCalibration(), 0);
  EXPECT_EQ(DesktopIni(), old);
}

TEST_F(StartUpRoutineTest, WithoutTheTouchKeyNothingIsWritten) {
  // No calibration was set in this test, so the key itself is missing and not just its value,
  // which gives a different log line.
  EXPECT_EQ(BackupTouchCalibration(), 1);
  EXPECT_FALSE(DesktopIniExists());
  EXPECT_EQ(LogLinesWith("TCHCAL : Failed to open touch registry key, errorcode = 2").size(), 1u);
}

TEST_F(StartUpRoutineTest, TheBootSnapshotRecordsAtMostTwentyProcessesInStartOrder) {
  // Two more than the list can hold.
  std::vector<kernel::ProcessInfo> held(22);
  kernel::StartOptions options;
  // Suspended processes exist and can be listed without running.
  options.suspended = true;
  for (kernel::ProcessInfo& process : held) ASSERT_TRUE(kernel::StartHostProcess("/bin/sleep", u"3600", options, &process));
  ProcessList list;
  EXPECT_EQ(EnumerateProc(list), MAX_SYS_PROC);
  // The first twenty started are kept, in that order; the last two are dropped.
  for (std::size_t i = 0; i < MAX_SYS_PROC; ++i) EXPECT_EQ(list.Ids[i], held[i].processId) << i;
  // One line for each process beyond the limit: 22 - 20 = 2.
  EXPECT_EQ(LogLinesWith("[EnumerateProc]Over the MAX_SYS_PROC!!").size(), 2u);
}

}  // namespace
}  // namespace corvane_testing
