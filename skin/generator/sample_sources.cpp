#include "skin/generator/sample_sources.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>

#include "platform/pixbase/pak_format.h"
#include "skin/generator/image_painter.h"
#include "skin/generator/layout_geometry.h"
#include "skin/generator/layout_structure.h"

namespace skingen {
namespace {

namespace stdfs = std::filesystem;

// The entries of `folder` that pass `keep`, in name order (so that runs do not depend on the order
// the file system lists them in). None when the folder does not exist.
template <typename Keep>
std::vector<stdfs::path> ListSorted(const stdfs::path& folder, Keep keep) {
  std::vector<stdfs::path> paths;
  std::error_code error;
  for (const auto& entry : stdfs::directory_iterator(folder, error))
    if (keep(entry)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<stdfs::path> SourceFiles(const stdfs::path& folder) {
  return ListSorted(folder, [](const stdfs::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && entry.path().extension() == ".txt";
  });
}

std::vector<stdfs::path> SubFolders(const stdfs::path& folder) {
  return ListSorted(folder, [](const stdfs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error);
  });
}

// Every output file is made by one source only; names are compared as the unit's paths are.
void CheckOutputNames(const SampleSources& sources, FaultList& faults) {
  std::map<std::string, std::string> makers;  // folded file name: the source that makes it
  auto claim = [&](const std::string& name, const std::string& source, int line) {
    auto [it, first] = makers.emplace(pixbase::FoldImageName(name), source);
    if (!first) faults.Add({source, line}, "makes " + name + ", which " + it->second + " makes too");
  };
  for (const auto& pack : sources.packs) {
    claim(pack.pakFile, pack.path, pack.pakLine);
    for (const auto& colour : pack.colours) claim(colour.datFile, pack.path, colour.line);
  }
  for (const auto& layout : sources.layouts) claim(layout.outputName, layout.path, 0);
  for (const auto& set : sources.textSets)
    for (const auto& file : set.files) claim(file.stem + ".inf", file.path, 0);
}

// The sizes the descriptions give ("size=W,H"); a size that does not read is the painter's fault.
ImageSizes SizesOf(const std::vector<PackSource>& packs) {
  ImageSizes sizes;
  for (const auto& pack : packs) {
    for (const auto& image : pack.images) {
      const auto it = image.values.find("size");
      if (it == image.values.end()) continue;
      const std::string& text = it->second.text;
      const auto comma = text.find(',');
      if (comma == std::string::npos) continue;
      ImageSize size;
      std::from_chars(text.data(), text.data() + comma, size.width);
      std::from_chars(text.data() + comma + 1, text.data() + text.size(), size.height);
      sizes.emplace(image.name, size);
    }
  }
  return sizes;
}

ImageCatalogue CatalogueOf(const std::vector<PackSource>& packs) {
  ImageCatalogue catalogue;
  for (const auto& pack : packs)
    for (const auto& image : pack.images) catalogue[pack.name].insert(image.name);
  return catalogue;
}

}  // namespace

std::optional<SampleSources> ReadSampleSources(const std::string& sampleDir, FaultList& faults) {
  const size_t faultsBefore = faults.Count();
  const stdfs::path root(sampleDir);
  if (!stdfs::is_directory(root)) {
    faults.Add({sampleDir, 0}, "the sample skin's folder does not exist");
    return std::nullopt;
  }
  SampleSources sources;
  for (const auto& path : SourceFiles(root / "images"))
    if (auto pack = ReadPackSource(path.string(), faults)) sources.packs.push_back(std::move(*pack));
  for (const auto& path : SourceFiles(root / "layouts"))
    if (auto layout = ReadLayoutSource(path.string(), faults)) sources.layouts.push_back(std::move(*layout));
  for (const auto& folder : SubFolders(root / "texts"))
    if (auto set = ReadTextSet(folder.string(), faults)) sources.textSets.push_back(std::move(*set));

  const ImageCatalogue catalogue = CatalogueOf(sources.packs);
  const ImageSizes sizes = SizesOf(sources.packs);
  for (const auto& layout : sources.layouts) {
    CheckLayoutStructure(layout, faults);
    CheckLayoutImages(layout, catalogue, faults);
    CheckLayoutGeometry(layout, sizes, SampleGeometryRules(), faults);
  }
  // Every colour of a pack names the same colours, so one colour finds every fault of a description.
  for (const auto& pack : sources.packs)
    for (const auto& image : pack.images) CheckImage(pack, image, pack.colours.front(), faults);
  CheckOutputNames(sources, faults);
  if (faults.Count() != faultsBefore) return std::nullopt;
  return sources;
}

std::vector<std::string> OutputFileNames(const SampleSources& sources) {
  std::vector<std::string> names;
  for (const auto& pack : sources.packs) {
    names.push_back(pack.pakFile);
    for (const auto& colour : pack.colours) names.push_back(colour.datFile);
  }
  for (const auto& layout : sources.layouts) names.push_back(layout.outputName);
  for (const auto& set : sources.textSets)
    for (const auto& file : set.files) names.push_back(file.stem + ".inf");
  return names;
}

}  // namespace skingen
