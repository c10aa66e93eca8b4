// The favourites file: saved whole, reloaded, a writer killed at any moment leaves the old or the new
// file, and a file of the wrong size is set aside while the table keeps what it held.
#include "bluetooth/phone/favourites_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "bluetooth/bt_state.h"
#include "bluetooth/phone/fuzz/favourites_inputs.h"
#include "framework/debug_out.h"
#include "platform/fs/tests/kept_fuzz_inputs.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/kernel/scoped_test_unit.h"

namespace bluetooth {
namespace {

namespace stdfs = std::filesystem;

// Saves the favourites table to its file under the test unit's root and checks what a load brings
// back, including after a missing, short or overfull file and after a writer was killed. The
// fixture resets the shared state, creates the folder and sends debug output into one list of
// lines. That list is a static reached through a function because the sink's lambda captures
// nothing; SetUp has to empty it, or lines of an earlier test would be counted. Tables are
// compared as raw bytes, so leftovers behind a number count too.
std::vector<std::u16string>& Lines() {
  static std::vector<std::u16string> lines;
  return lines;
}

class FavouritesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(unit_.ok());
    ResetBtState();
    Lines().clear();
    SetDebugOutSink([](std::u16string_view line) { Lines().emplace_back(line); });
    stdfs::create_directories(Folder());
  }
  // Detaches the sink, so that output after the test is no longer collected.
  void TearDown() override { SetDebugOutSink(nullptr); }

  stdfs::path Folder() const { return stdfs::path(unit_.root()) / "NandStore" / "VRN" / "Skin"; }
  // Has to be the path that saving and loading use, since the tests write and inspect the file
  // directly.
  stdfs::path File() const { return Folder() / "BT_FavorData.dat"; }

  // number may have at most 40 bytes, because the copy does not check. The record is cleared
  // first, or the tail of a longer old number would remain.
  static void SetFavourite(std::size_t k, std::string_view number) {
    auto& record = Bt().Pages.FavouritesTable[k];
    std::memset(record, 0, sizeof record);
    std::memcpy(record, number.data(), number.size());
  }
  static fs::testing::FileBytes TableBytes() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(Bt().Pages.FavouritesTable);
    return {bytes, bytes + sizeof Bt().Pages.FavouritesTable};
  }

  kernel::ScopedTestUnit unit_;
};

TEST_F(FavouritesFileTest, ASavedTableLoadsBackAndEachRecordEndsInsideIt) {
  SetFavourite(0, "0123456789");
  // The first and the last record: ten records of 40 bytes make the 400 bytes of the file.
  SetFavourite(9, "+4930123");
  SaveFavourites();
  ASSERT_EQ(stdfs::file_size(File()), 400u);
  const auto saved = TableBytes();
  // Empties the table, so that equal bytes afterwards can come only from the file.
  ResetBtState();
  EXPECT_EQ(LoadFavourites(), 1);
  EXPECT_EQ(TableBytes(), saved);
  // A file whose record fills all 40 bytes: its last byte is taken as the end.
  std::ofstream(File(), std::ios::binary | std::ios::trunc) << std::string(400, '7');
  EXPECT_EQ(LoadFavourites(), 1);
  EXPECT_EQ(std::strlen(Bt().Pages.FavouritesTable[3]), 39u);
}

TEST_F(FavouritesFileTest, AMissingFileKeepsTheTableAndAShortOneIsSetAside) {
  SetFavourite(2, "555");
  const auto kept = TableBytes();
  // 0 means nothing was loaded, 1 that the table was replaced.
  EXPECT_EQ(LoadFavourites(), 0);
  EXPECT_EQ(TableBytes(), kept);
  std::ofstream(Folder() / "BT_FavorData.dat.damaged") << "older";
  // One byte short of the 400 the table needs.
  std::ofstream(File(), std::ios::binary) << std::string(399, '1');
  EXPECT_EQ(LoadFavourites(), 0);
  EXPECT_EQ(TableBytes(), kept) << "the short file's bytes are not taken";
  EXPECT_FALSE(stdfs::exists(File()));
  EXPECT_EQ(stdfs::file_size(Folder() / "BT_FavorData.dat.damaged"), 399u) << "it replaces the older one";
  // One line after two failed loads: the missing file is passed over silently and only the short
  // one is reported.
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_NE(Lines()[0].find(u"BT_FavorData.dat.damaged"), std::u16string::npos);
  EXPECT_EQ(LoadFavourites(), 0) << "no file until the next save";
}

// Named as the kill tests are, so that the soak's kill part runs it with its 1000 rounds.
class FavouritesKillTest : public FavouritesFileTest {};

TEST_F(FavouritesKillTest, AKilledSaveLeavesTheOldOrTheNewFile) {
  const auto use = [](unsigned n) {
    // All ten records get the same number, even n one and odd n the other, so a file mixed from
    // two saves matches neither table.
    for (std::size_t k = 0; k < FAVOURITE_COUNT; ++k) SetFavourite(k, n % 2 ? "0987654321" : "112");
    SaveFavourites();
  };
  fs::testing::FileBytes tables[2];
  use(0);
  tables[0] = TableBytes();
  use(1);
  tables[1] = TableBytes();
  const std::string path = File().string();
  fs::testing::ExpectNoDamage({.rounds = fs::testing::KillRounds(100),
                               .seed = 3011,
                               .prepare = [&] { use(0); },
                               .write = [&](unsigned n) { use(n + 1); },
                               .check = [&] { return fs::testing::FindFileFault(path, {tables[0], tables[1]}, {}); }});
  ResetBtState();
  EXPECT_EQ(LoadFavourites(), 1);
  EXPECT_TRUE(TableBytes() == tables[0] || TableBytes() == tables[1]);
}

TEST_F(FavouritesFileTest, EveryKeptFuzzInputIsReadAsTheFilePromises) {
  fs::testing::ReplayKeptFuzzInputs("bluetooth/phone", "favourites_file", fuzz::ReadFavouritesFile);
}

}  // namespace
}  // namespace bluetooth
