// Modal dialogs from a program's dialog resource: made with the resource's styles and size, started
// with WM_INITDIALOG, served until the program ends them (WM_CLOSE does not).
#include "platform/win/dialogs.h"

#include "platform/win/message_queue.h"
#include "platform/win/tests/win_test_unit.h"

namespace win::testing {
namespace {

struct DialogRun {
  std::vector<std::uint32_t> messages;
  std::optional<WindowInfo> atInit;
};
// The dialog procedure has no parameter for the test's own data, so it records through this
// pointer. It must point to a live DialogRun whenever a dialog can run.
DialogRun* run = nullptr;

// Posts WM_CLOSE ahead of WM_USER, so the close is handled by the default procedure while the
// dialog still runs. Had it ended the dialog, WM_USER would not be the last message and the result
// would not be 42.
LResult EndOnUserMessage(Hwnd dialog, std::uint32_t message, WParam wParam, LParam lParam) {
  run->messages.push_back(message);
  if (message == WM_INITDIALOG) {
    run->atInit = QueryWindow(dialog);
    // Sets the big icon alone; the check at WM_USER then finds 128 there and 0 for the small one.
    DefaultDialogProc(dialog, WM_SETICON, ICON_BIG, 128);
    PostMessageTo(dialog, WM_CLOSE, 0, 0);
    PostMessageTo(dialog, WM_USER, 0, 0);
    return 1;
  }
  if (message == WM_USER) {
    EXPECT_EQ(WindowIcon(dialog, ICON_BIG), 128u);
    EXPECT_EQ(WindowIcon(dialog, ICON_SMALL), 0u);
    EndModalDialog(dialog, 42);
    return 0;
  }
  return DefaultDialogProc(dialog, message, wParam, lParam);
}

class DialogTest : public WinUnitTest {};

TEST_F(DialogTest, RunsUntilTheProgramEndsItAndReturnsItsResult) {
  SetDialogResource(102, {WS_POPUP | WS_VISIBLE, 0, 800, 480});
  DialogRun seen;
  run = &seen;
  EXPECT_EQ(RunModalDialog(ProgramInstance(), 102, EndOnUserMessage), 42);
  run = nullptr;
  ASSERT_TRUE(seen.atInit);
  EXPECT_TRUE(seen.atInit->shown);
  EXPECT_EQ(seen.atInit->width, 800);
  EXPECT_EQ(seen.atInit->height, 480);
  ASSERT_FALSE(seen.messages.empty());
  EXPECT_EQ(seen.messages.front(), WM_INITDIALOG);
  EXPECT_NE(std::find(seen.messages.begin(), seen.messages.end(), WM_CLOSE), seen.messages.end());
  EXPECT_EQ(seen.messages.back(), WM_USER) << "WM_CLOSE did not end it";
  // No dialog has this number, so the procedure, which would now go through a null pointer, is not
  // called.
  EXPECT_EQ(RunModalDialog(ProgramInstance(), 555, EndOnUserMessage), -1) << "no such dialog";
}

}  // namespace
}  // namespace win::testing
