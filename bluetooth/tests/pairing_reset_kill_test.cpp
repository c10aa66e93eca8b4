// BlueTooth killed during its pairing reset, which deletes a stored file (the microcontroller's
// reset deletes "\NandStore\OPP_Upgrade.dfu", the launcher's command the favourites): the file is
// whole or gone, and nothing else the unit stores beside it is touched or added.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bluetooth/bt_state.h"
#include "bluetooth/program_frame.h"
#include "framework/comm_link.h"
#include "platform/fs/file_read.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/kernel/scoped_test_unit.h"
#include "platform/pixbase/comm_map.h"

namespace bluetooth::testing {
namespace {

namespace ft = fs::testing;

// One way to start a pairing reset, the file that reset deletes and the files that must survive
// it. The test runs each case through many killed rounds: the files are stored anew, the reset is
// run, and the directory is judged afterwards.
struct ResetCase {
  const char* name;
  const char* file;                        // under the unit root
  std::vector<std::string> neighbours;     // stored beside it, under the unit root
  std::function<void()> reset;             // the pairing reset as its trigger runs it
};

// Truncates, so each round starts from the full content whatever the round before left. The
// directories are created first because an output stream does not create them.
void Store(const std::filesystem::path& path, const ft::FileBytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The bytes carry the file's own name, so no two files hold the same content, and one file written
// over with another's bytes would be noticed.
ft::FileBytes ContentOf(const std::string& name) { return ft::BytesOfText("the stored bytes of " + name + "\n"); }

TEST(PairingResetKillTest, AKilledResetLeavesTheFileWholeOrGoneAndItsNeighboursWhole) {
  kernel::ScopedTestUnit unit;
  ASSERT_TRUE(unit.ok());
  CommLink().CommMap = reinterpret_cast<CommMapFile*>(pixbase::CommMap());
  const std::vector<ResetCase> cases = {
      {"the microcontroller's reset (ModeCode 0x13)", "NandStore/OPP_Upgrade.dfu", {"NandStore/SysData.dat", "NandStore/Home_ID.inf"},
       [] {
         McuStateRecord& frame = CommLink().CommMap->McuState;
         // Clears the whole record, so nothing but the three values set below can steer the poll.
         frame = McuStateRecord{};
         frame.LengthMinusOne = MCU_BYTE_MODE_PARAMETER;
         frame.ModeCode = 0x13;
         frame[MCU_BYTE_MODE_PARAMETER] = 1;
         FramePoll();
       }},
      {"the launcher's pairing reset command", "NandStore/VRN/Skin/BT_FavorData.dat", {"NandStore/VRN/Skin/BlueTooth.inf"},
       [] {
         SystemConfig image{};
         image.FlagWord = SYSFLAG_BT_RESET_PAIRINGS;
         OnAppCommand(APP_CMD_BT_FLAGS_REFRESHED, image);
       }},
  };
  for (const ResetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = std::filesystem::path(unit.root()) / c.file;
    std::vector<std::string> names = {file.filename().string()};
    int gone = 0;  // rounds killed after the reset
    // The deleted file's name stands first and the neighbours follow; the check relies on that
    // order when it skips the first name. Only one directory is listed there, so the neighbours
    // must lie in the same directory as the file.
    for (const std::string& neighbour : c.neighbours) names.push_back(std::filesystem::path(neighbour).filename().string());
    ft::ExpectNoDamage(
        {.rounds = ft::KillRounds(60),
         .seed = 2903,
         .prepare =
             [&] {
               Store(file, ContentOf(c.file));
               for (const std::string& neighbour : c.neighbours) Store(std::filesystem::path(unit.root()) / neighbour, ContentOf(neighbour));
             },
         // Write 0 is the program before its reset, so that the kill falls before, during or after it.
         .write =
             [&](unsigned n) {
               if (n != 1) return;
               // One run of the program does the pairing reset once, so the state is put back
               // before the trigger runs.
               ResetBtState();
               c.reset();
             },
         .check = [&]() -> std::string {
           for (const std::string& neighbour : c.neighbours) {
             const std::string path = (std::filesystem::path(unit.root()) / neighbour).string();
             if (fs::ReadWholeFile(path, 1 << 20) != ContentOf(neighbour)) return path + " is not as it was stored";
           }
           if (!std::filesystem::exists(file)) {
             ++gone;
             // With the file gone, its directory may hold only the neighbours and subdirectories.
             // Anything else, such as a half-finished temporary file, is returned as the fault; an
             // empty string means no damage.
             for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
               const std::string name = entry.path().filename().string();
               if (entry.is_directory() || std::find(names.begin(), names.end(), name) != names.end()) continue;
               return "beside the deleted " + file.string() + " lies " + name;
             }
             return {};
           }
           // The file still exists, so it must hold exactly its stored bytes. Its neighbours and
           // the subdirectories are passed along as the other names that may stand there.
           std::vector<std::string> others(names.begin() + 1, names.end());
           for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
             if (entry.is_directory()) others.push_back(entry.path().filename().string());
           }
           return ft::FindFileFault(file.string(), {ContentOf(c.file)}, others);
         }});
    // A whole file is an accepted outcome of every round, so without this count the test would
    // also pass if the reset deleted nothing.
    EXPECT_GT(gone, 0) << "no kill fell after the reset: it never deleted the file";
  }
  // The link is shared by the whole process, so the pointer set at the start is taken back when
  // the test ends.
  CommLink().CommMap = nullptr;
}

}  // namespace
}  // namespace bluetooth::testing
