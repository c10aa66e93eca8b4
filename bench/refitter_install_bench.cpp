// Installing an update package of the sample unit's programs and skin (a silent run: 4 MB chunks),
// with the pauses after each chunk taken out by driving the unit clock, set against copying the
// same files with ReplaceFileAtomically in the same run. Target: the install takes at most 1.5
// times the plain copies. Counters: install_ms and replace_ms (per repetition) and their ratio.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/scoped_test_unit.h"
#include "refitter/package/package_reader.h"
#include "sim/unit/layout.h"
#include "tools/vrk/package_builder.h"

namespace {
namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string BuildDir() {
  if (const char* build = std::getenv("UNIT_BUILD_DIR")) return build;
  return stdfs::read_symlink("/proc/self/exe").parent_path().parent_path().string();
}

// The programs and the skin files of this build, as a package's contents.
vrk::PackageContents SampleUnitContents() {
  vrk::PackageContents contents;
  for (const unitsim::LaidFile& file : unitsim::UnitFiles(BuildDir())) {
    const stdfs::path from = stdfs::path(BuildDir()) / file.fromBuild;
    const bool program = file.inRoot.starts_with("NandStore/VRN/") && file.inRoot.ends_with(".exe") &&
                         file.inRoot.find('/', 14) == std::string::npos;
    const bool skin = file.inRoot.starts_with("NandStore/VRN/Skin/") && file.inRoot.find('/', 19) == std::string::npos;
    if ((!program && !skin) || !stdfs::is_regular_file(from)) continue;
    vrk::PackageFile packaged;
    std::string error;
    if (!vrk::ReadPackageFile(from.string(), &packaged, &error)) continue;
    (program ? contents.root : contents.skin).push_back(std::move(packaged));
  }
  return contents;
}

void Install() {
  refitter::CreateProgramFolders();
  refitter::PackageReader reader;
  refitter::InitPackageReader(reader);
  reader.chunkSize = refitter::kSilentChunkSize;
  if (refitter::OpenPackage(reader, "\\Storage Card\\vr_k3@01\\app.vrk") != 1) std::abort();
  while (refitter::ExtractNextFile(reader) == 1 && reader.done < reader.total) {
  }
  if (!reader.installed) std::abort();
  refitter::ClosePackage(reader);
}

void ReplaceEach(const vrk::PackageContents& contents, const std::string& root) {
  for (const auto* group : {&contents.root, &contents.skin}) {
    const std::string folder = root + (group == &contents.root ? "/NandStore/VRN/" : "/NandStore/VRN/Skin/");
    for (const vrk::PackageFile& file : *group) {
      // From the card, as the copier reads it: the same bytes out of a file.
      const auto bytes = fs::ReadWholeFile(root + "/card/plain/" + file.name, std::size_t{1} << 30);
      if (!bytes || !fs::ReplaceFileAtomically(folder + file.name, *bytes)) std::abort();
    }
  }
}

void BM_InstallAgainstReplace(benchmark::State& state) {
  kernel::ScopedTestUnit unit;
  const std::string& root = unit.root();
  const vrk::PackageContents contents = SampleUnitContents();
  std::string error;
  const auto package = vrk::BuildPackage(contents, &error);
  if (!package || contents.root.empty()) {
    state.SkipWithError(("no sample unit to package: " + error).c_str());
    return;
  }
  stdfs::create_directories(root + "/card/vr_k3@01");
  stdfs::create_directories(root + "/card/plain");
  stdfs::create_directories(root + "/NandStore/VRN/Skin");
  fs::ReplaceFileAtomically(root + "/card/vr_k3@01/app.vrk", *package);
  for (const auto* group : {&contents.root, &contents.skin}) {
    for (const vrk::PackageFile& file : *group) fs::ReplaceFileAtomically(root + "/card/plain/" + file.name, file.data);
  }
  // The pauses are taken out: a driver moves the unit clock on while the copier runs.
  kernel::TakeOverClock();
  std::atomic<bool> installing{false}, done{false};
  std::thread driver([&] {
    while (!done) {
      if (installing) kernel::AdvanceClock(refitter::kChunkPauseMs);
      std::this_thread::yield();
    }
  });
  double installMs = 0, replaceMs = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    installing = true;
    Install();
    installing = false;
    const auto middle = Clock::now();
    ReplaceEach(contents, root);
    const auto end = Clock::now();
    installMs += std::chrono::duration<double, std::milli>(middle - start).count();
    replaceMs += std::chrono::duration<double, std::milli>(end - middle).count();
  }
  done = true;
  driver.join();
  kernel::ReleaseClock();
  const double runs = static_cast<double>(state.iterations());
  state.counters["install_ms"] = installMs / runs;
  state.counters["replace_ms"] = replaceMs / runs;
  state.counters["ratio"] = installMs / replaceMs;
  state.counters["files"] = static_cast<double>(contents.root.size() + contents.skin.size());
  state.counters["MB"] = static_cast<double>(package->size()) / (1 << 20);
}
BENCHMARK(BM_InstallAgainstReplace)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
