// The recorded platform calls and the unit's restart request.
#include "platform/win/platform_calls.h"
#include "platform/win/tests/win_test_unit.h"
#include "platform/win/unit_restart.h"

namespace win::testing {
namespace {

using PlatformCallsTest = WinUnitTest;

TEST_F(PlatformCallsTest, EscapesAndThePlatformCallAreRecordedForTheWholeUnit) {
  const DeviceContext screen = GetDeviceContext(kNoWindow);
  const std::uint32_t level = 2;
  EXPECT_EQ(SendDisplayEscape(screen, kEscapeDisplayLevel, 4, &level, 0, nullptr), 1);
  // The child makes the same kinds of call and reports through its exit code, so a 0 here only
  // says that both calls returned 1 there. That they landed in the record this process reads is
  // shown by the comparisons further down.
  const int child = fs::testing::InChildProcess([] {
    const std::uint32_t zero = 0;
    return SendDisplayEscape(GetDeviceContext(kNoWindow), kEscapeBeforeLink, 4, &zero, 0, nullptr) == 1 &&
                   PlatformCall(0, 0x40B, 0, 0) == 1
               ? 0
               : 1;
  });
  ASSERT_EQ(child, 0);
  EXPECT_EQ(SendDisplayEscape(screen, kEscapeStartUpDone, 0, nullptr, 0, nullptr), 1);
  // A length of 4 with a null pointer is refused, while the line before passes the same null with
  // length 0 and succeeds: the pointer matters only when a length is claimed.
  EXPECT_EQ(SendDisplayEscape(screen, kEscapeStartUpDone, 4, nullptr, 0, nullptr), 0) << "input that is not there";
  EXPECT_EQ(SendDisplayEscape(0, kEscapeStartUpDone, 0, nullptr, 0, nullptr), 0) << "no device context";
  // Three entries for five calls: the two refused ones leave no trace. The last field tells an
  // input of value 0 (the child's escape, true) from no input at all (false), which the value
  // alone could not.
  EXPECT_EQ(RecordedEscapes(), (std::vector<EscapeCall>{{kEscapeDisplayLevel, 2, true},
                                                        {kEscapeBeforeLink, 0, true},
                                                        {kEscapeStartUpDone, 0, false}}));
  PlatformCall(0, 0x40A, 1, 0);
  EXPECT_EQ(RecordedPlatformCalls(),
            (std::vector<std::array<std::uint32_t, 4>>{{0, 0x40B, 0, 0}, {0, 0x40A, 1, 0}}));
}

TEST_F(PlatformCallsTest, EscapeRecordKeepsTheNewestWhenFull) {
  const DeviceContext screen = GetDeviceContext(kNoWindow);
  // The loop index is the value sent, so each entry carries its own serial number. Of 0 to 69 the
  // first six are pushed out, which leaves 6 at the front and 69 at the back, while EscapeCount
  // goes on counting the dropped ones.
  for (std::uint32_t i = 0; i < 70; ++i) SendDisplayEscape(screen, kEscapeDisplayLevel, 4, &i, 0, nullptr);
  const auto escapes = RecordedEscapes();
  ASSERT_EQ(escapes.size(), 64u);
  EXPECT_EQ(escapes.front().value, 6u);
  EXPECT_EQ(escapes.back().value, 69u);
  EXPECT_EQ(EscapeCount(), 70u);
}

TEST_F(PlatformCallsTest, RestartIoctlSetsTheRequestTheBootWaitsFor) {
  EXPECT_FALSE(UnitRestartRequested());
  // Another control code must fail and leave the request unset; otherwise the success below would
  // not show that the code itself is what matters.
  EXPECT_FALSE(KernelControl(0x01010000, nullptr, 0, nullptr, 0, nullptr));
  EXPECT_FALSE(UnitRestartRequested());
  const int child = fs::testing::InChildProcess(
      [] { return KernelControl(kIoctlRestartUnit, nullptr, 0, nullptr, 0, nullptr) ? 0 : 1; });
  ASSERT_EQ(child, 0);
  EXPECT_TRUE(WaitForUnitRestartRequest(kMustHappenMs));
  EXPECT_TRUE(UnitRestartRequested()) << "it stays until the boot takes it back";
  ClearUnitRestartRequest();
  EXPECT_FALSE(UnitRestartRequested());
}

}  // namespace
}  // namespace win::testing
