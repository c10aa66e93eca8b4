// Setting killed while it writes "\NandStore\Home_ID.inf": the file holds the icon order before or
// after the write, whole.
#include "setting/main_menu/home_id_file.h"

#include "platform/fs/tests/kill_harness.h"
#include "setting/main_menu_state.h"
#include "setting/tests/setting_fixture.h"

namespace setting_testing {
namespace {

using namespace setting;

class HomeIdKillTest : public SettingTest {};

TEST_F(HomeIdKillTest, AKilledWriteLeavesTheOldOrTheNewOrder) {
  const fs::testing::FileBytes orders[] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 0, 0, 0, 0},
                                           {13, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0, 12, 0}};
  const auto use = [&](unsigned n) {
    for (std::size_t i = 0; i < ICON_POSITIONS; ++i) MainMenu().IconOrder[i] = orders[n % 2][i];
    SaveHomeIdFile();
  };
  const std::string path = Host("NandStore/Home_ID.inf").string();
  fs::testing::ExpectNoDamage({.rounds = fs::testing::KillRounds(100),
                               .seed = 1801,
                               .prepare = [&] { use(0); },
                               .write = [&](unsigned n) { use(n + 1); },
                               .check = [&] { return fs::testing::FindFileFault(path, {orders[0], orders[1]}, {"VRN"}); }});
  // The next start reads the order found.
  LoadHomeIdFile();
  fs::testing::FileBytes loaded;
  for (std::size_t i = 0; i < ICON_POSITIONS; ++i) loaded.push_back(MainMenu().IconOrder[i]);
  EXPECT_TRUE(loaded == orders[0] || loaded == orders[1]);
}

}  // namespace
}  // namespace setting_testing
