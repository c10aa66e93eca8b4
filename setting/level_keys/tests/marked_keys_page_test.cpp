// Screen 17 on the sample skin: every id's command with the lock off and on and with and without
// feature bit 0, the question before clearing, the level view's buttons, and the last item's
// highlight that the microcontroller's status 1 lets go 400 ms later.
#include "setting/level_keys/marked_keys_page.h"
#include "setting/tests/general_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

// Sets the microcontroller's bytes directly, taps the page and compares the commands sent. Taps by
// id aim at the middle of the table's rectangle, while buttons outside that table are tapped by
// coordinates.
class MarkedKeysPageTest : public GeneralScreenTest {
 protected:
  // The bytes are set before the page is shown, so the first paint already sees them. Status 2 by
  // default keeps a released item highlighted.
  static void Enter(std::uint8_t lock = 0, std::uint8_t feature = 1, std::uint8_t status = 2) {
    Status().FeatureByte = feature;
    Data().MarkedKeysData[12] = lock;
    Data().MarkedKeysData[13] = status;
    Show(SCREEN_MARKED_KEYS);
    DrawMarkedKeysPage();
  }
  // Paints after the tap, so the view, question or highlight it changed is settled before the next
  // step.
  static void TapId(std::uint32_t id) {
    const HitRect& r = ButtonRects().MarkedKeysRects[id - 1];
    Tap((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    DrawMarkedKeysPage();
  }
  static Bytes C5(std::uint8_t code) { return {0xC5, code}; }
};

// Lock value 2 has bit 0 clear and must behave like 0, which shows that the other bits do not lock
// the page. Id 4 is left out because it opens the question, which would block the ids after it.
TEST_F(MarkedKeysPageTest, EveryIdsCommandWithTheLockOffAndOn) {
  const struct {
    std::uint32_t id;
    Bytes unlocked;
  } cases[] = {{1, {0x08, 0x02}}, {2, {0x08, 0x01}}, {3, C5(0x01)},  {5, C5(0x10)},  {6, C5(0x11)},  {10, C5(0x15)},
               {11, C5(0x16)},    {12, C5(0x17)},    {13, C5(0x18)}, {14, C5(0x19)}, {15, C5(0x1A)}, {16, C5(0x1B)}};
  for (const std::uint8_t lock : {std::uint8_t{0}, std::uint8_t{0x03}, std::uint8_t{0x02}}) {
    // Makes each round enter the page as if from another screen.
    Screens().LastDrawnScreen = 0;
    Enter(lock);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "lock " << int(lock) << " id " << c.id);
      TapId(c.id);
      const bool works = !(lock & 1) || c.id <= 2;
      EXPECT_EQ(NewCommands(), works ? std::vector<Bytes>{c.unlocked} : std::vector<Bytes>{});
    }
    Tap(50, 240);  // the level view's button
    EXPECT_EQ(NewCommands().size(), (lock & 1) ? 0u : 1u);
    // The unlocked tap switched to the level view, where the items do not answer.
    MarkedKeys().PageSubMode = 0;
  }
}

TEST_F(MarkedKeysPageTest, WithoutFeatureBitZeroTheSecondRowsMiddleItemsDoNothing) {
  Enter(0, 0);
  TapId(13);
  TapId(14);
  // The neighbours 12 and 15 are tapped next to show that only the middle pair is dead.
  EXPECT_TRUE(NewCommands().empty());
  TapId(12);
  TapId(15);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{C5(0x17), C5(0x1A)}));
}

TEST_F(MarkedKeysPageTest, TheQuestionTakesOnlyItsTwoButtons) {
  Enter();
  TapId(4);
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  ASSERT_EQ(MarkedKeys().PageDialog, 1u);
  TapId(5);  // under the question: nothing
  EXPECT_TRUE(NewCommands().empty());
  // Counted from the box's corner: 100 across and 250 down falls inside yes, which spans 11 to 191
  // and 220 to 278.
  Tap(196 + 100, 90 + 250);  // yes
  DrawMarkedKeysPage();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{C5(0x02)}));
  EXPECT_EQ(MarkedKeys().PageDialog, 0u);
  TapId(4);
  Tap(196 + 285, 90 + 250);  // no
  // One command for opening the question again and one for answering no, which clears nothing.
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}, {0x08, 0xFF}}));
  EXPECT_EQ(MarkedKeys().PageDialog, 0u);
}

TEST_F(MarkedKeysPageTest, TheLevelViewsButtons) {
  Enter();
  Tap(50, 240);
  DrawMarkedKeysPage();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  ASSERT_EQ(MarkedKeys().PageSubMode, 1u);
  const HitRect three = ButtonRects().MarkedKeysRects[2];
  // The button that is id 3 in the normal view must send C5 32 here, not C5 01. The next two taps
  // hit the middle of level down and level up.
  Tap((three.left + three.right) / 2, (three.top + three.bottom) / 2);
  Tap(183, 363);
  Tap(625, 363);
  TapId(5);  // the items are not on the level view
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{C5(0x32), C5(0x31), C5(0x30)}));
  Data().MarkedKeysData[15] = 7;
  DrawMarkedKeysPage();
  EXPECT_EQ(MadeTextures()[27], EntryText(205) + u"  07");
  Tap(50, 139);
  DrawMarkedKeysPage();
  EXPECT_EQ(NewCommands(), (std::vector<Bytes>{{0x08, 0xFF}}));
  EXPECT_EQ(MarkedKeys().PageSubMode, 0u);
}

TEST_F(MarkedKeysPageTest, AReleasedItemStaysHighlightedUntilStatusOneAndFourHundredMilliseconds) {
  Enter(0, 1, 2);
  TapId(6);
  (void)NewCommands();
  // A full second passes, well over 400 ms, so only the status can be holding the highlight.
  for (int i = 0; i < 5; ++i) {
    kernel::AdvanceClock(200);
    DrawMarkedKeysPage();
  }
  EXPECT_EQ(Touch().HighlightId, 6u) << "status 2 keeps it";
  Data().MarkedKeysData[13] = 1;
  DrawMarkedKeysPage();
  EXPECT_EQ(Touch().HighlightId, 0u) << "more than 400 ms since the release";
  Data().MarkedKeysData[13] = 2;
  TapId(7);
  Data().MarkedKeysData[13] = 1;
  // Now status is 1 but only 300 ms have passed, so the time holds it. Another 200 makes 500 and
  // lets it go.
  kernel::AdvanceClock(300);
  DrawMarkedKeysPage();
  EXPECT_EQ(Touch().HighlightId, 7u);
  kernel::AdvanceClock(200);
  DrawMarkedKeysPage();
  DrawMarkedKeysPage();
  EXPECT_EQ(Touch().HighlightId, 0u);
}

}  // namespace
}  // namespace setting_testing
