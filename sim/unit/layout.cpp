/*
 * Turns an ordinary host folder into a unit root out of what the build made. LayOutUnitRoot
 * empties the root if asked, makes the folders, writes the marker, then walks the pairs from
 * UnitFiles and copies or links each one before it adds the configuration and the sample media.
 * The marker goes in before the build's files, so a layout that fails halfway leaves a root that a
 * later fresh run may still empty. The first step that reports a failure ends the layout, with its
 * reason in `error` and the earlier steps left in place.
 */
#include "sim/unit/layout.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/fs/atomic_file.h"
#include "platform/fs/file_read.h"
#include "sim/mediaboard/sample_media.h"
#include "sim/unit/sample_config.h"

namespace unitsim {
namespace stdfs = std::filesystem;

namespace {

// A free font stands in for the unit's own fonts: the launcher adds both at start-up.
constexpr const char* kSansFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The sizes are compared first, so files of different length are told apart without reading them.
// A missing `b` counts as different, which makes the caller write it.
bool SameContents(const stdfs::path& a, const stdfs::path& b) {
  std::error_code ec;
  if (!stdfs::exists(b, ec) || stdfs::file_size(a, ec) != stdfs::file_size(b, ec)) return false;
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::istreambuf_iterator<char> ia(fa), ib(fb), end;
  for (; ia != end && ib != end; ++ia, ++ib) {
    if (*ia != *ib) return false;
  }
  return ia == end && ib == end;
}

bool CopyAtomically(const stdfs::path& from, const stdfs::path& to, std::string* error) {
  // An unchanged file is not replaced, so laying out an existing root again costs only the
  // comparison.
  if (SameContents(from, to)) return true;
  // Programs and skin packs are a few MB; a file past this is not one the build made.
  constexpr std::size_t kLargestFile = 256u << 20;
  const auto bytes = fs::ReadWholeFile(from.string(), kLargestFile);
  if (!bytes) {
    *error = "cannot read " + from.string();
    return false;
  }
  std::error_code ec;
  stdfs::create_directories(to.parent_path(), ec);
  if (!fs::ReplaceFileAtomically(to.string(), *bytes)) {
    *error = "cannot write " + to.string();
    return false;
  }
  // Only the bytes were handed to the replace, so the mode bits, such as the execute bit of a
  // program, are carried over from the source here.
  stdfs::permissions(to, stdfs::status(from).permissions(), ec);
  return true;
}

bool LinkToBuild(const stdfs::path& from, const stdfs::path& to, std::string* error) {
  // A relative link target would be resolved from the link's own folder and not from the working
  // directory, so the link must hold the absolute path.
  const stdfs::path target = stdfs::absolute(from);
  std::error_code ec;
  if (stdfs::is_symlink(to, ec) && stdfs::read_symlink(to, ec) == target) return true;
  stdfs::create_directories(to.parent_path(), ec);
  // create_symlink fails when the name is taken, so an old copy or a link to another build goes
  // first. remove takes away a link itself, not the file it points to, and a missing name is no
  // error.
  stdfs::remove(to, ec);
  stdfs::create_symlink(target, to, ec);
  if (ec) *error = "cannot link " + to.string() + ": " + ec.message();
  return !ec;
}

bool EmptyRoot(const stdfs::path& root, std::string* error) {
  std::error_code ec;
  if (!stdfs::exists(root, ec)) return true;
  // A missing or an empty folder may be used without the marker; only a folder that holds
  // something has to prove that it was laid out before.
  if (!stdfs::is_empty(root, ec) && !stdfs::exists(root / kUnitRootMarker, ec)) {
    *error = root.string() + " is not a unit root (no " + kUnitRootMarker + "); not emptying it";
    return false;
  }
  // The root folder itself stays. remove_all does not follow symbolic links, so emptying a linked
  // root leaves the build's files in place.
  for (const auto& entry : stdfs::directory_iterator(root, ec)) stdfs::remove_all(entry.path(), ec);
  return !ec;
}

}  // namespace

std::vector<LaidFile> UnitFiles(const std::string& buildDir) {
  std::vector<LaidFile> files = {
      {"corvane/Corvane.exe", "NandStore/VRN/Corvane.exe"},
      {"setting/Setting.exe", "NandStore/VRN/Setting.exe"},
      {"tuner/Tuner.exe", "NandStore/VRN/Tuner.exe"},
      {"bluetooth/BlueTooth.exe", "NandStore/VRN/BlueTooth.exe"},
      {"movix/Movix.exe", "NandStore/VRN/Movix.exe"},
      {"demo/Demo.exe", "NandStore/VRN/Demo.exe"},
      {"refitter/Refitter.exe", "NandStore/VRN/Refitter.exe"},
      {"sim/navi/Navi.exe", "card/Navi/Navi.exe"},
      {"platform/lzip/lzip.dll", "windows/lzip.dll"},
      {kSansFont, "NandStore/VRN/FONT/SM.ttf"},
      {kSansFont, "windows/tahoma.ttf"},
  };
  // The sample skin: every file the skin generator made.
  std::error_code ec;
  const stdfs::path skin = stdfs::path(buildDir) / "skin" / "out";
  // With an error code given, a missing skin folder yields an end iterator, so the list then
  // simply holds no skin files.
  for (const auto& entry : stdfs::recursive_directory_iterator(skin, ec)) {
    if (!entry.is_regular_file()) continue;
    // The path relative to the skin folder keeps subfolders: skin/out/a/b.inf becomes
    // NandStore/VRN/Skin/a/b.inf.
    const std::string rel = stdfs::relative(entry.path(), skin).string();
    files.push_back({"skin/out/" + rel, "NandStore/VRN/Skin/" + rel});
  }
  return files;
}

bool LayOutUnitRoot(const LayoutOptions& options, std::string* error) {
  const stdfs::path root = options.root;
  if (options.fresh && !EmptyRoot(root, error)) return false;
  std::error_code ec;
  for (const char* folder : {"NandStore/VRN/Skin", "NandStore/VRN/FONT", "card", "windows", "run"}) {
    stdfs::create_directories(root / folder, ec);
    if (ec) {
      *error = "cannot create " + (root / folder).string() + ": " + ec.message();
      return false;
    }
  }
  std::ofstream(root / kUnitRootMarker).flush();
  for (const LaidFile& file : UnitFiles(options.buildDir)) {
    // The font entries are absolute host paths and are taken as they are; the others are looked up
    // below the build folder.
    const stdfs::path from = stdfs::path(file.fromBuild).is_absolute()
                                 ? stdfs::path(file.fromBuild)
                                 : stdfs::path(options.buildDir) / file.fromBuild;
    if (!stdfs::is_regular_file(from, ec)) continue;
    const stdfs::path to = root / file.inRoot;
    if (!(options.linked ? LinkToBuild(from, to, error) : CopyAtomically(from, to, error))) return false;
  }
  // A new unit starts with the sample configuration; the one the unit wrote since is kept.
  const stdfs::path config = root / kSysDataInRoot;
  // This test comes after the emptying, so a fresh root gets the sample again while a kept root
  // keeps its own file.
  if (!stdfs::exists(config, ec) && !fs::ReplaceFileAtomically(config.string(), SampleSystemConfig())) {
    *error = "cannot write " + config.string();
    return false;
  }
  // The USB stick and the SD card start with the sample media; media the unit has are kept.
  if (!sim::mediaboard::LayOutSampleMedia(root.string())) {
    *error = "cannot write the sample media in " + root.string();
    return false;
  }
  return true;
}

}  // namespace unitsim
