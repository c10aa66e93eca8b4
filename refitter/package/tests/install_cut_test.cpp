// A copier cut at any moment: after the boot's finishing step the program folders hold every old
// file or every new one, each whole.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "platform/fs/card.h"
#include "platform/fs/file_set.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/fs/unit_root.h"
#include "refitter/package/package_reader.h"
#include "refitter/package/tests/package_fixture.h"

namespace refitter {
namespace {
using testing::Pattern;

// The unit path of the file the tests put on the card as "vr_k3@01/app.vrk".
constexpr const char* kPackagePath = "\\Storage Card\\vr_k3@01\\app.vrk";

// A bare unit root (no booted unit: the forked copier attaches to none of the parent's objects).
class TempRoot {
 public:
  TempRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cut-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary root";
    path_ = pattern;
    previous_ = fs::UnitRoot();
    fs::SetUnitRoot(path_);
  }
  ~TempRoot() {
    // The earlier root is set again before the folder is removed, so the unit root does not name a
    // folder that is gone.
    fs::SetUnitRoot(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_, previous_;
};

// Where the copier is cut.
struct Cut {
  const char* what;
  // -1 switches a cut off. The test sets at most one of these per Cut, and a Cut with none set
  // runs to its end.
  int afterFiles = -1;    // after this many files copied
  int afterRenames = -1;  // after this many renames
  int atWrite = -1;       // at this write of the run (before it)
  int afterMicroseconds = -1;  // killed from outside after this long
};

// The same order as FilesOf, so one index stands for the same file in both.
const char* kFiles[] = {"NandStore/VRN/Tuner.exe", "NandStore/VRN/Movix.exe", "NandStore/VRN/Skin/Radio.inf",
                        "NandStore/VRN/Font/SM.ttf"};

vrk::PackageContents Contents(unsigned seed, std::size_t big) {
  vrk::PackageContents contents;
  // The seed also changes the length of every file but Tuner.exe: Movix.exe has 3001 bytes with
  // seed 1 and 3002 with seed 2. Old and new versions of those files can thus never be equal by
  // chance.
  contents.root = {{"Tuner.exe", Pattern(big, seed)}, {"Movix.exe", Pattern(3000 + seed, seed + 1)}};
  contents.skin = {{"Radio.inf", Pattern(500 + seed, seed + 2)}};
  contents.font = {{"SM.ttf", Pattern(700 + seed, seed + 3)}};
  return contents;
}
std::vector<std::vector<std::uint8_t>> FilesOf(const vrk::PackageContents& c) {
  return {c.root[0].data, c.root[1].data, c.skin[0].data, c.font[0].data};
}

// A CopyStepHook is a plain function pointer and carries no state, so the cut and the count are
// globals. They are changed only in the child, so each forked run starts counting at 0.
const Cut* activeCut = nullptr;
int writes = 0;
void KillAtWrite(CopyStep step, std::uint32_t) {
  // The step is reported before its data are written, and the count is compared before it goes up:
  // atWrite 0 dies with nothing written. SIGKILL runs no destructor, so no cleanup hides what the
  // cut left behind.
  if (step == CopyStep::Write && writes++ == activeCut->atWrite) ::raise(SIGKILL);
}
void KillAfterRename(std::size_t done) {
  if (static_cast<int>(done) == activeCut->afterRenames) ::raise(SIGKILL);
}

// The copier's run in a child process, cut as `cut` says; true when the child was cut (killed).
bool RunCutCopier(const Cut& cut) {
  const pid_t child = ::fork();
  // The child leaves only by _exit or a signal and so never returns into the test runner it was
  // forked from.
  if (child == 0) {
    activeCut = &cut;
    if (cut.atWrite >= 0) SetCopyStepHook(KillAtWrite);
    if (cut.afterRenames >= 0) fs::SetFileSetRenameHook(KillAfterRename);
    CreateProgramFolders();
    PackageReader reader;
    InitPackageReader(reader);
    if (OpenPackage(reader, kPackagePath) != 1) ::_exit(1);
    int files = 0;
    do {
      if (ExtractNextFile(reader) != 1) ::_exit(2);
      // afterFiles 4 strikes when the last ExtractNextFile has already committed the set, while 1
      // to 3 strike before any commit.
      if (++files == cut.afterFiles) ::raise(SIGKILL);
    } while (reader.done < reader.total);
    ClosePackage(reader);
    ::_exit(0);
  }
  // The child may have finished by now. Until waitpid collects it its process number is not
  // reused, so the signal can hit no other process, and the run counts as uncut.
  if (cut.afterMicroseconds >= 0) {
    ::usleep(static_cast<useconds_t>(cut.afterMicroseconds));  // the cut itself, not a wait for an event
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit codes 1 (the package did not open) and 2 (a file was not copied) fail here, so a broken
  // run is not taken for a cut one.
  EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "status " << status;
  return WIFSIGNALED(status);
}

TEST(InstallCutTest, AfterTheBootsFinishingStepEveryFileIsOldOrEveryFileIsNew) {
  std::vector<Cut> cuts;
  for (int n = 1; n <= 4; ++n) cuts.push_back({"after a file copied", n});
  for (int n = 1; n <= 4; ++n) cuts.push_back({"after a rename", -1, n});
  // Tuner.exe is 1.5 MB: its first chunk, then the rest, come as writes 0 and 1.
  for (int w : {0, 1, 3}) cuts.push_back({"at a write inside a file", -1, -1, w});
  // The fixed seed gives the same delays in each run, though where they hit the copier still
  // varies. They reach up to a quarter of a second, beyond the 200 ms pause after the first chunk
  // of Tuner.exe.
  std::mt19937 random(39);
  for (int i = 0, points = fs::testing::KillRounds(6); i < points; ++i) {
    cuts.push_back({"at a random moment", -1, -1, -1, static_cast<int>(random() % 250000)});
  }
  // The control case: without a cut the new files must be there.
  cuts.push_back({"not at all"});

  for (const Cut& cut : cuts) {
    SCOPED_TRACE(std::string(cut.what) + " " + std::to_string(cut.afterFiles) + "/" + std::to_string(cut.afterRenames) +
                 "/" + std::to_string(cut.atWrite) + "/" + std::to_string(cut.afterMicroseconds) + " us");
    // Each cut gets its own root, so nothing left by one can affect the next.
    TempRoot root;
    testing::PackageRoot unit(root.path());
    const auto oldFiles = FilesOf(Contents(1, 20000));
    const vrk::PackageContents fresh = Contents(2, 0x180000);
    const auto newFiles = FilesOf(fresh);
    for (std::size_t i = 0; i < 4; ++i) unit.MakeFile(kFiles[i], oldFiles[i]);
    unit.PutPackage("vr_k3@01/app.vrk", fresh);

    const bool wasCut = RunCutCopier(cut);
    // Done in the parent, after the child has ended, as the boot would do it after a power cut.
    ASSERT_TRUE(fs::FinishPendingFileSet());
    EXPECT_FALSE(unit.Has("file-set.pending"));
    std::vector<bool> isNew;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto now = unit.Content(kFiles[i]);
      ASSERT_TRUE(now == oldFiles[i] || now == newFiles[i]) << kFiles[i] << " is neither whole old nor whole new";
      isNew.push_back(now == newFiles[i]);
    }
    // Whole files are not enough: the set must also be all old or all new.
    EXPECT_TRUE(std::all_of(isNew.begin(), isNew.end(), [&](bool b) { return b == isNew[0]; })) << "a mix of old and new";
    if (!wasCut) {
      EXPECT_TRUE(isNew[0]) << "an uncut run installs";
    }
    // Renaming begins only when every file has been copied, so from there the finishing step can
    // complete the set.
    if (cut.afterRenames >= 1) {
      EXPECT_TRUE(isNew[0]) << "a cut among the renames is finished";
    }
    // 4 is left out because that cut comes after the commit. Cuts at a write or a random moment
    // are held only to the rule against a mix.
    if (cut.afterFiles >= 1 && cut.afterFiles < 4) {
      EXPECT_FALSE(isNew[0]) << "a cut before the last file installs nothing";
    }
  }
}

TEST(InstallCutTest, ACardPulledMidWayStopsTheRunWithNothingInstalled) {
  testing::PackageUnit unit;
  const auto oldFiles = FilesOf(Contents(1, 100));
  for (std::size_t i = 0; i < 4; ++i) unit.MakeFile(kFiles[i], oldFiles[i]);
  unit.PutPackage("vr_k3@01/app.vrk", Contents(2, 100));
  const std::vector<std::string> before = unit.FlashFiles();

  CreateProgramFolders();
  PackageReader reader;
  InitPackageReader(reader);
  ASSERT_EQ(OpenPackage(reader, kPackagePath), 1);
  EXPECT_EQ(ExtractNextFile(reader), 1);
  ASSERT_TRUE(fs::SetCardInserted(false));
  // ExtractNextFile opens the package again for each file, so the missing card shows at the next
  // call.
  EXPECT_EQ(ExtractNextFile(reader), 0);
  EXPECT_EQ(reader.done, 1u);
  EXPECT_EQ(ExtractNextFile(reader), 0) << "a stopped run stays stopped";
  ClosePackage(reader);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(unit.Content(kFiles[i]), oldFiles[i]) << kFiles[i];
  // The first file's temporary was complete when the card went, so this shows that stopping
  // removes finished copies too.
  EXPECT_EQ(unit.FlashFiles(), before) << "no temporary is left";
}

}  // namespace
}  // namespace refitter
