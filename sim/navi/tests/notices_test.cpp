// The launcher's front and back notices, as it gives them: each registered message broadcast to
// every top-level window, each named event set.
#include "platform/kernel/event.h"
#include "platform/kernel/unique_handle.h"
#include "sim/navi/control_client.h"
#include "sim/navi/standin_names.h"
#include "sim/navi/tests/standin_fixture.h"

namespace sim::navi::testing {
namespace {

struct Notice {
  const char* what;
  bool isEvent;
  std::u16string_view name;
  Count count;
  const char* logLine;
};

void PrintTo(const Notice& notice, std::ostream* out) { *out << notice.what; }

const Notice kNotices[] = {
    {"ForegroundMessage", false, kForegroundMessageName, Count::ForegroundMessage, "[Navi] foreground message"},
    {"BackgroundMessage", false, kBackgroundMessageName, Count::BackgroundMessage, "[Navi] background message"},
    {"ForegroundEvent", true, kForegroundEventName, Count::ForegroundEvent, "[Navi] foreground event"},
    {"BackgroundEvent", true, kBackgroundEventName, Count::BackgroundEvent, "[Navi] background event"},
};

class NoticeTest : public StandInTest, public ::testing::WithParamInterface<Notice> {
 protected:
  // Gives the notice as the launcher does; the launcher makes its events before it starts the
  // navigation program, and keeps them.
  void Give(const Notice& notice) {
    if (notice.isEvent) {
      if (!event_) event_.reset(kernel::CreateEvent(notice.name, kernel::ResetMode::Auto, false));
      ASSERT_TRUE(kernel::SetEvent(event_.get()));
    } else {
      ASSERT_TRUE(win::PostMessageTo(win::kBroadcast, win::RegisterMessageName(notice.name), 0, 0));
    }
  }
  kernel::UniqueHandle event_;
};

TEST_P(NoticeTest, EachNoticeIsLoggedAndCountedOnItsOwn) {
  const Notice& notice = GetParam();
  StartWithWindow();
  Give(notice);
  ASSERT_TRUE(WaitForCount(notice.count, 1));
  Give(notice);
  ASSERT_TRUE(WaitForCount(notice.count, 2));
  EXPECT_TRUE(Ping().ok);
  for (const Notice& other : kNotices) {
    const std::uint32_t expected = other.count == notice.count ? 2u : 0u;
    EXPECT_EQ(record().Of(other.count), expected) << other.what;
    EXPECT_EQ(LogLinesWith(other.logLine), expected) << other.what;
  }
}

TEST_P(NoticeTest, BeforeItsWindowExistsOnlyTheEventsReachIt) {
  const Notice& notice = GetParam();
  StartStandIn("--no-window");
  Give(notice);
  if (notice.isEvent) {
    EXPECT_TRUE(WaitForCount(notice.count, 1));
  } else {
    // A broadcast reaches only the windows there are, and the stand-in has none.
    EXPECT_TRUE(Ping().ok);
    EXPECT_EQ(record().Of(notice.count), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeTest, ::testing::ValuesIn(kNotices),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(StandInTest, EventsSetBeforeItStartsAreTakenOnceItListens) {
  // The launcher sets the foreground event on every 0xFE frame, so one may wait for the program.
  const kernel::UniqueHandle foreground(kernel::CreateEvent(kForegroundEventName, kernel::ResetMode::Auto, false));
  ASSERT_TRUE(kernel::SetEvent(foreground.get()));
  StartStandIn();
  EXPECT_TRUE(WaitForCount(Count::ForegroundEvent, 1));
  EXPECT_EQ(kernel::WaitForObject(foreground.get(), 0), kernel::kWaitTimeout) << "taken by the stand-in";
}

}  // namespace
}  // namespace sim::navi::testing
