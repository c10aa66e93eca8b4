// Message boxes: shown, listed, closed by a tap on them or by the control command.
#include "platform/win/input.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/driver_window.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

using MessageBoxTest = WinUnitTest;

TEST_F(MessageBoxTest, TapOnTheBoxClosesItATapBesideItDoesNot) {
  const Hwnd program = MakeWindow(u"Setting");
  DriverWindow driver;
  std::vector<OpenMessageBox> open;
  driver.Then([&] {
    open = OpenMessageBoxes();
    PenPress(10, 10);  // beside the box: the box's window covers the screen, so the program gets nothing
    PenRelease(10, 10);
  });
  driver.Then([] {
    PenPress(400, 240);
    PenRelease(400, 240);
  });
  EXPECT_EQ(ShowMessageBox(program, u"Create IRCOM_EVENT failed!!", u"", MB_OK), IDOK);
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].text, u"Create IRCOM_EVENT failed!!");
  EXPECT_TRUE(OpenMessageBoxes().empty());
  Pump();
  EXPECT_TRUE(TakeSeen(WM_LBUTTONDOWN).empty());
}

TEST_F(MessageBoxTest, ControlCommandClosesTheNewestBox) {
  DriverWindow driver;
  driver.Then([] {
    // From another process, as the control command does.
    const int child = fs::testing::InChildProcess([] { return CloseMessageBox(kNoWindow) ? 0 : 1; });
    EXPECT_EQ(child, 0);
  });
  EXPECT_EQ(ShowMessageBox(kNoWindow, std::u16string(600, u'x'), u"Caption", MB_OK), IDOK);
  EXPECT_FALSE(CloseMessageBox(kNoWindow)) << "none open any more";
}

}  // namespace
}  // namespace win::testing
