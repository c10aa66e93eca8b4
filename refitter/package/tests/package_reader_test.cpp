/*
 * Runs the package reader against packages placed on the card of a fresh unit and checks what
 * lands in the program folders. RunCopier repeats the worker's call order, from creating the
 * folders and opening the package through extracting file by file to closing it, and returns the
 * result codes for comparison. The chunk test puts that run on a second thread: RecordStep logs
 * the copy's steps into the StepLog that stepLog points to, while the test thread moves the unit
 * clock by hand. Each pause therefore ends only when the test lets it.
 */
#include "refitter/package/package_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/kernel/clock.h"
#include "platform/kernel/unit.h"
#include "refitter/package/tests/package_fixture.h"

namespace refitter {
namespace {
using testing::BytesOf;
using testing::Pattern;

// What one run returned: the codes in call order, including the one that ended it.
struct Install {
  int opened = 0;
  std::vector<int> results;
};

// Takes the same steps as the worker thread. The chunk size is set after InitPackageReader and
// before the package is opened.
Install RunCopier(const char* path, std::uint32_t chunk = kChunkSize) {
  CreateProgramFolders();
  PackageReader reader;
  InitPackageReader(reader);
  reader.chunkSize = chunk;
  Install run;
  run.opened = OpenPackage(reader, path);
  // The body runs once even when total is 0, so an empty or unopened package still yields one
  // result.
  do {
    const int result = ExtractNextFile(reader);
    run.results.push_back(result);
    if (result != 1) break;
  } while (reader.done < reader.total);
  ClosePackage(reader);
  return run;
}

// The unit's own name for the file that PutOnCard writes at card/vr_k3@01/app.vrk.
constexpr const char* kPackagePath = "\\Storage Card\\vr_k3@01\\app.vrk";

TEST(PackageReaderTest, ExtractsFromTheLastEntryIntoRootThenSkinThenFont) {
  testing::PackageUnit unit;
  // Directory order A, B, C, D with counts 2, 1, 1: D and C for the root, B for Skin, A for Font.
  std::vector<std::uint8_t> package(kHeaderSize);
  WriteLe32(&package[kRootCountOffset], 2);
  WriteLe32(&package[kSkinCountOffset], 1);
  WriteLe32(&package[kFontCountOffset], 1);
  const char* names[] = {"A.ttf", "B.inf", "C.exe", "D.exe"};
  // The data area starts right behind the four directory entries, and each file takes 3 bytes:
  // entry 2 (C.exe) points to offset + 6, where "ccc" lies.
  std::uint32_t offset = kHeaderSize + 4 * kEntrySize;
  for (int i = 0; i < 4; ++i) {
    std::uint8_t entry[kEntrySize] = {};
    std::memcpy(entry, names[i], std::strlen(names[i]));
    WriteLe32(entry + kEntrySizeOffset, 3);
    WriteLe32(entry + kEntryDataOffset, offset + 3 * i);
    // Directory entries are stored scrambled, while the counts in the header above are written
    // plain.
    for (auto& b : entry) b = ScrambleByte(b);
    package.insert(package.end(), entry, entry + kEntrySize);
  }
  for (const char* data : {"aaa", "bbb", "ccc", "ddd"}) package.insert(package.end(), data, data + 3);
  unit.PutOnCard("vr_k3@01/app.vrk", package);

  const Install run = RunCopier(kPackagePath);
  EXPECT_EQ(run.opened, 1);
  EXPECT_EQ(run.results, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(unit.FlashFiles(), (std::vector<std::string>{"VRN/C.exe", "VRN/D.exe", "VRN/Font/A.ttf", "VRN/Skin/B.inf"}));
  // The contents show that each name kept its own data although the entries are taken from last to
  // first.
  EXPECT_EQ(unit.Content("NandStore/VRN/Font/A.ttf"), BytesOf("aaa"));
  EXPECT_EQ(unit.Content("NandStore/VRN/D.exe"), BytesOf("ddd"));
}

TEST(PackageReaderTest, BuilderPackagesRoundTripByteEqualIntoExistingFolders) {
  testing::PackageUnit unit;
  // The folders exist in upper case before the run. The copier must use them, and the checks below
  // read the files back through these spellings.
  std::filesystem::create_directories(unit.Host("NandStore/VRN/SKIN"));
  std::filesystem::create_directories(unit.Host("NandStore/VRN/FONT"));
  unit.MakeFile("NandStore/VRN/Tuner.exe", BytesOf("old tuner"));
  vrk::PackageContents contents;
  // The large file covers many bytes with a pattern that shows misplaced data, and the empty one
  // has no bytes to copy but must still be created.
  contents.root = {{"Tuner.exe", Pattern(150000, 1)}, {"Empty.dat", {}}};
  contents.skin = {{"Radio.inf", Pattern(999, 2)}, {"Caf\xC3\xA9.pak", Pattern(10, 3)}};
  contents.font = {{"SM.ttf", Pattern(77, 4)}};
  unit.PutPackage("vr_k3@01/app.vrk", contents);

  const Install run = RunCopier(kPackagePath);
  EXPECT_EQ(run.opened, 1);
  EXPECT_EQ(run.results, std::vector<int>(5, 1));
  EXPECT_EQ(unit.Content("NandStore/VRN/Tuner.exe"), contents.root[0].data);
  // Checked by existence, because Content gives an empty vector for a missing file too.
  EXPECT_TRUE(unit.Has("NandStore/VRN/Empty.dat"));
  EXPECT_EQ(unit.Content("NandStore/VRN/SKIN/Radio.inf"), contents.skin[0].data);
  EXPECT_EQ(unit.Content("NandStore/VRN/SKIN/Caf\xC3\xA9.pak"), contents.skin[1].data);
  EXPECT_EQ(unit.Content("NandStore/VRN/FONT/SM.ttf"), contents.font[0].data);
  // Two root, two skin and one font file make five: the old Tuner.exe was replaced, not kept
  // beside the new one.
  EXPECT_EQ(unit.FlashFiles().size(), 5u) << "no temporary is left";
  // This file would lie in the unit root, outside NandStore, so the FlashFiles count cannot reveal
  // it.
  EXPECT_FALSE(unit.Has("file-set.pending"));
}

TEST(PackageReaderTest, NoPackageOrAnEmptyPathOpensNothing) {
  testing::PackageUnit unit;
  PackageReader reader;
  InitPackageReader(reader);
  EXPECT_EQ(OpenPackage(reader, ""), 0);
  EXPECT_EQ(OpenPackage(reader, kPackagePath), 0);
  EXPECT_EQ(reader.total, 0u);
  // With nothing opened the extraction returns 0, not 1, which is what ends the callers' loops.
  // Closing the reader afterwards must also work.
  EXPECT_EQ(ExtractNextFile(reader), 0);
  ClosePackage(reader);
}

// The copy's steps as the copier takes them, with the unit clock at each.
struct StepLog {
  // Guards the fields below, which the copier thread writes while the test thread waits on them.
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::pair<CopyStep, std::uint32_t>> steps;
  // Runs parallel to steps: at[i] is the unit time of steps[i].
  std::vector<std::uint64_t> at;
  int pauses = 0;
};
// RecordStep is a plain function without captures, so it finds the current case's log here. Set it
// before the hook is installed.
StepLog* stepLog = nullptr;

void RecordStep(CopyStep step, std::uint32_t bytes) {
  std::lock_guard guard(stepLog->lock);
  stepLog->steps.emplace_back(step, bytes);
  stepLog->at.push_back(kernel::UnitMilliseconds());
  if (step == CopyStep::Pause) ++stepLog->pauses;
  stepLog->changed.notify_all();
}

// Waits, bounded, until one more thread of the unit than `before` is blocked in a wait or sleep.
bool AwaitBlocked(std::uint32_t before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The caller takes `before` while the copier does not exist yet, so one blocked thread more
  // means the copier has reached its sleep.
  while (kernel::BlockedThreadCount() <= before) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// One file size and chunk size with the exact steps expected. A pause carries 0 bytes.
struct ChunkCase {
  const char* what;
  std::uint32_t size;
  std::uint32_t chunk;
  std::vector<std::pair<CopyStep, std::uint32_t>> steps;
};

TEST(PackageReaderTest, CopiesInChunksWithAPauseOfTheUnitClockAfterEachWholeChunk) {
  constexpr std::uint32_t MB = 0x100000;
  using enum CopyStep;
  // A file of exactly one chunk is expected to need one read and write and no pause. A longer file
  // pauses after each whole chunk and ends at the first short one, even if that is empty: 2 MB in
  // 1 MB chunks gives two whole chunks, two pauses, then a read and write of 0 bytes.
  const ChunkCase cases[] = {
      {"2.5 MB", 5 * MB / 2, MB, {{Read, MB}, {Write, MB}, {Pause, 0}, {Read, MB}, {Write, MB}, {Pause, 0}, {Read, MB / 2}, {Write, MB / 2}}},
      {"exactly 1 MB", MB, MB, {{Read, MB}, {Write, MB}}},
      {"2 MB", 2 * MB, MB, {{Read, MB}, {Write, MB}, {Pause, 0}, {Read, MB}, {Write, MB}, {Pause, 0}, {Read, 0}, {Write, 0}}},
      {"4.5 MB silent", 9 * MB / 2, kSilentChunkSize, {{Read, 4 * MB}, {Write, 4 * MB}, {Pause, 0}, {Read, MB / 2}, {Write, MB / 2}}},
  };
  for (const ChunkCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PackageUnit unit;
    vrk::PackageContents contents;
    contents.root = {{"Big.exe", Pattern(c.size, 7)}};
    unit.PutPackage("vr_k3@01/app.vrk", contents);
    StepLog log;
    stepLog = &log;
    SetCopyStepHook(RecordStep);
    // The clock is taken over before the copier starts, so the first read falls exactly on
    // `start`.
    kernel::TakeOverClock();
    const std::uint64_t start = kernel::UnitMilliseconds();
    const std::uint32_t blockedBefore = kernel::BlockedThreadCount();
    Install run;
    // The copier needs its own thread because it sleeps on the unit clock, which only this thread
    // moves.
    std::thread copier([&] { run = RunCopier(kPackagePath, c.chunk); });
    // Each pause lasts until the clock has moved 200 ms on: let it pass, one pause at a time.
    int pausesLet = 0;
    const int pauses = static_cast<int>(std::count_if(c.steps.begin(), c.steps.end(), [](auto& s) { return s.first == Pause; }));
    while (pausesLet < pauses) {
      std::unique_lock guard(log.lock);
      ASSERT_TRUE(log.changed.wait_for(guard, std::chrono::seconds(20), [&] { return log.pauses > pausesLet; }))
          << "waited for pause " << pausesLet + 1;
      // The lock is given up before the wait below, since RecordStep needs it to log further
      // steps.
      guard.unlock();
      ++pausesLet;
      // The clock moves on once the copier sleeps, not before.
      ASSERT_TRUE(AwaitBlocked(blockedBefore)) << "waited for the copier to sleep in pause " << pausesLet;
      // RecordStep may log the pause before the sleep begins. Moving the clock that early could
      // leave the copier sleeping towards a later time that nobody brings about.
      kernel::AdvanceClock(kChunkPauseMs);
    }
    copier.join();
    kernel::ReleaseClock();
    // The hook goes only after the join, while the log it writes to still exists.
    SetCopyStepHook(nullptr);
    EXPECT_EQ(run.results, std::vector<int>{1});
    EXPECT_EQ(log.steps, c.steps);
    // A read after a pause happens only once the pause's 200 ms have passed.
    int seen = 0;
    // `seen` counts the pauses before each read. With 200 ms pauses, the reads of the 2.5 MB case
    // fall at start, start + 200 and start + 400.
    for (std::size_t i = 0; i < log.steps.size(); ++i) {
      if (log.steps[i].first == Read) {
        EXPECT_EQ(log.at[i], start + kChunkPauseMs * seen) << "read " << i;
      }
      if (log.steps[i].first == Pause) ++seen;
    }
    EXPECT_EQ(unit.Content("NandStore/VRN/Big.exe"), contents.root[0].data);
  }
}

}  // namespace
}  // namespace refitter
