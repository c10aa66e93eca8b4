/*
 * Turns the checked sources into files: first the .inf files, then the PNGs, then the removal of
 * what earlier runs left, and last the manifest if one is asked for. The .pak and .dat files are
 * only named here, in the manifest, for the pack writer to make. A set of the PNG paths handled in
 * this run links painting to the removal. Most failures add a fault and let the work go on, so
 * that one run reports as many as it can.
 */
#include "skin/generator/skin_writer.h"

#include <filesystem>
#include <set>

#include "platform/fs/atomic_file.h"
#include "platform/pixbase/pak_format.h"
#include "skin/generator/image_painter.h"
#include "skin/generator/inf_writer.h"

namespace skingen {
namespace {

namespace stdfs = std::filesystem;

bool IsSkinFileName(const stdfs::path& path) {
  // Folding the extension makes "X.INF" count as a skin file as well.
  const std::string extension = pixbase::FoldImageName(path.extension().string());
  return extension == ".inf" || extension == ".pak" || extension == ".dat";
}

void RemoveStaleOutputs(const SampleSources& sources, const stdfs::path& outDir, FaultList& faults) {
  std::set<std::string> made;
  for (const auto& name : OutputFileNames(sources)) made.insert(pixbase::FoldImageName(name));
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : stdfs::directory_iterator(outDir, error)) {
    const stdfs::path& path = entry.path();
    if (!entry.is_regular_file(error) || !IsSkinFileName(path)) continue;
    if (made.contains(pixbase::FoldImageName(path.filename().string()))) continue;
    if (!stdfs::remove(path, error)) faults.Add({path.string(), 0}, "cannot remove this file of an earlier run");
  }
}

// PNGs two levels below the images folder that this run does not write, and folders left empty.
void RemoveStaleImages(const stdfs::path& imagesDir, const std::set<stdfs::path>& written, FaultList& faults) {
  std::error_code error;
  for (const auto& pack : stdfs::directory_iterator(imagesDir, error)) {
    if (!pack.is_directory(error)) continue;
    for (const auto& colour : stdfs::directory_iterator(pack.path(), error)) {
      if (!colour.is_directory(error)) continue;
      for (const auto& file : stdfs::directory_iterator(colour.path(), error)) {
        const stdfs::path& path = file.path();
        // Paths are compared as spelled, not resolved. This works because both sides are built
        // from the same imagesDir.
        if (path.extension() != ".png" || written.contains(path)) continue;
        if (!stdfs::remove(path, error)) faults.Add({path.string(), 0}, "cannot remove this image of an earlier run");
      }
      // A colour folder goes before its pack folder is tested, so a pack whose last colour has
      // gone can be removed in the same pass. A folder that still holds some other file stays.
      if (stdfs::is_empty(colour.path(), error)) stdfs::remove(colour.path(), error);
    }
    if (stdfs::is_empty(pack.path(), error)) stdfs::remove(pack.path(), error);
  }
}

bool MakeFolder(const stdfs::path& folder, FaultList& faults) {
  std::error_code error;
  // The return value is also false for a folder that already exists, so the error code decides.
  stdfs::create_directories(folder, error);
  if (error) faults.Add({folder.string(), 0}, "cannot make the folder: " + error.message());
  return !error;
}

void WriteInf(const stdfs::path& path, const std::vector<std::string>& lines, FaultList& faults) {
  if (!WriteInfFile(path.string(), lines)) faults.Add({path.string(), 0}, "cannot write the file");
}

void WriteImages(const PackSource& pack, const std::string& imagesDir, std::set<stdfs::path>& written,
                 FaultList& faults) {
  for (const auto& colour : pack.colours) {
    const stdfs::path folder = ImageFolder(imagesDir, pack, colour);
    // Without its folder this colour is skipped, but the pack's other colours are still tried.
    if (!MakeFolder(folder, faults)) continue;
    for (const auto& image : pack.images) {
      auto picture = PaintImage(pack, image, colour, faults);
      if (!picture) continue;
      const stdfs::path path = folder / (image.name + ".png");
      if (!picture->WritePng(path.string())) faults.Add({path.string(), 0}, "cannot write the image");
      // Recorded even when the write failed, so an older PNG at this path is not removed as stale.
      // An image that did not paint is not recorded, so its older PNG goes.
      written.insert(path);
    }
  }
}

}  // namespace

std::string ImageFolder(const std::string& imagesDir, const PackSource& pack, const ColourVariant& colour) {
  return (stdfs::path(imagesDir) / pack.name / colour.word).string();
}

// A raw pack gives, for example, "--pak", "OUT/X.pak", "--raw" and "OUT/Y.dat=IMAGES/PACK/COLOUR",
// joined by tabs. Options come before the .dat arguments, and a region of 0 is left out.
std::vector<std::string> PackManifestLines(const SampleSources& sources, const SkinFolders& folders) {
  std::vector<std::string> lines;
  for (const auto& pack : sources.packs) {
    std::string line = "--pak\t" + (stdfs::path(folders.outDir) / pack.pakFile).string();
    if (pack.raw) line += "\t--raw";
    if (pack.pictures) line += "\t--pictures";
    if (pack.region != 0) line += "\t--region\t" + std::to_string(pack.region);
    for (const auto& image : pack.images) {
      const auto kind = image.values.find("kind");
      // Each image of this kind adds its own option with its name.
      if (kind != image.values.end() && kind->second.text == "osd_atlas") line += "\t--osd-atlas\t" + image.name;
    }
    for (const auto& colour : pack.colours)
      line += "\t" + (stdfs::path(folders.outDir) / colour.datFile).string() + "=" +
              ImageFolder(folders.imagesDir, pack, colour);
    lines.push_back(std::move(line));
  }
  return lines;
}

bool WriteSampleSkin(const SampleSources& sources, const SkinFolders& folders, FaultList& faults) {
  // The list may already hold faults from before this call; only those added from here on decide
  // the result.
  const size_t faultsBefore = faults.Count();
  const stdfs::path outDir(folders.outDir);
  // Without both folders nothing is written or removed.
  if (!MakeFolder(outDir, faults) || !MakeFolder(folders.imagesDir, faults)) return false;

  for (const auto& layout : sources.layouts) {
    std::vector<std::string> lines;
    for (const auto& record : layout.records) lines.push_back(record.text);
    WriteInf(outDir / layout.outputName, lines, faults);
  }
  for (const auto& set : sources.textSets)
    for (const auto& file : set.files) WriteInf(outDir / (file.stem + ".inf"), LanguageFileLines(file), faults);

  // Must be filled by every pack before RemoveStaleImages runs: a PNG missing from it is taken for
  // a leftover and deleted.
  std::set<stdfs::path> written;
  for (const auto& pack : sources.packs) WriteImages(pack, folders.imagesDir, written, faults);
  RemoveStaleImages(folders.imagesDir, written, faults);
  RemoveStaleOutputs(sources, outDir, faults);

  if (!folders.manifestPath.empty()) {
    std::string manifest;
    for (const auto& line : PackManifestLines(sources, folders)) manifest += line + "\n";
    // A bare file name has an empty parent, so there is no folder to make. If making the folder
    // fails, the write is not tried, and the manifest gets a fault of its own too.
    const stdfs::path manifestFolder = stdfs::path(folders.manifestPath).parent_path();
    if ((!manifestFolder.empty() && !MakeFolder(manifestFolder, faults)) ||
        !fs::ReplaceFileAtomically(folders.manifestPath,
                                   {reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()}))
      faults.Add({folders.manifestPath, 0}, "cannot write the pack manifest");
  }
  return faults.Count() == faultsBefore;
}

}  // namespace skingen
