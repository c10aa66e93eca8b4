// "\NandStore\Home_ID.inf": made at the first start, read at every start, checked at the first paint
// and on every FeatureByte change, kept while it fits the icon count and rebuilt when it does not.
#include "setting/main_menu/home_id_file.h"

#include "setting/main_menu/tests/main_menu_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class HomeIdFileTest : public MainMenuTest {
 protected:
  // A start with the file as it is, then the first paint's check for the FeatureByte.
  void StartWith(std::uint8_t feature) {
    ResetMainMenuState();
    Screens().LastFeatureByte = 255;
    LoadHomeIdFile();
    Status().FeatureByte = feature;
    CheckIconOrder();
    WriteDueIconOrder();
  }
};

TEST_F(HomeIdFileTest, AMissingFileIsMadeAndTheFirstCheckFitsItToTheCount) {
  ASSERT_FALSE(HomeIdFile());
  LoadHomeIdFile();
  EXPECT_EQ(HomeIdFile(), Counting(13)) << "the factory order";
  Status().FeatureByte = 0x05;
  CheckIconOrder();
  EXPECT_EQ(Order(), Counting(12));
  EXPECT_EQ(HomeIdFile(), Counting(13)) << "the write waits for the paint's end";
  WriteDueIconOrder();
  EXPECT_EQ(HomeIdFile(), Counting(12));
  EXPECT_EQ(Screens().LastFeatureByte, 0x05u);
}

TEST_F(HomeIdFileTest, AnOrderThatFitsItsCountIsKept) {
  // A gap in the dock and an icon at position 15, as swaps leave them.
  Bytes order = {1, 0, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 0, 0, 2, 0, 0};
  WriteHomeIdFile(order);
  StartWith(0x01);
  EXPECT_EQ(Order(), order);
  EXPECT_EQ(HomeIdFile(), order);
  EXPECT_EQ(LinesWith(u"rebuilt"), 0u);

  // A change of the feature bits that keeps the count (11) keeps the order.
  Status().FeatureByte = 0x04;
  CheckIconOrder();
  EXPECT_EQ(Order(), order);
}

TEST_F(HomeIdFileTest, AnOrderThatDoesNotFitIsRebuiltWithADebugLine) {
  struct Case {
    const char* what;
    Bytes file;
    std::uint8_t feature;
    Bytes expected;
  } cases[] = {
      {"the count grows", Counting(11), 0x05, Counting(12)},
      {"the count shrinks", Counting(12), 0x00, Counting(10)},
      {"a type twice", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}, 0x01, Counting(11)},
      {"a type above the count", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 0x01, Counting(11)},
      {"the factory order", Counting(13), 0x01, Counting(11)},
      {"a short file", {1, 2, 3}, 0x01, Counting(11)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SeenLines().clear();
    WriteHomeIdFile(c.file);
    StartWith(c.feature);
    EXPECT_EQ(Order(), c.expected);
    EXPECT_EQ(HomeIdFile(), c.expected);
    EXPECT_EQ(LinesWith(u"CheckIconOrder"), 1u);
  }
}

TEST_F(HomeIdFileTest, OnlyTheFirst18BytesOfALongerFileAreRead) {
  Bytes file = Counting(11);
  file.insert(file.end(), {9, 9, 9, 9});
  WriteHomeIdFile(file);
  StartWith(0x01);
  EXPECT_EQ(Order(), Counting(11));
  EXPECT_EQ(HomeIdFile(), Counting(11)) << "written back as its 18 bytes";
}

TEST_F(HomeIdFileTest, TheCheckRunsOnlyWhenTheFeatureByteChanges) {
  WriteHomeIdFile(Counting(11));
  StartWith(0x01);
  SetOrder({2, 1});  // as a factory reset or a half-done change might leave it
  CheckIconOrder();
  EXPECT_EQ(Order(), (Bytes{2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace setting_testing
