#pragma once
// Writes the sample skin from its checked sources:
//
//   OUT/NAME.inf                         the layout and language files
//   IMAGES/PACK/COLOUR/IMAGE.png         every image of every colour of every pack
//   MANIFEST                             one line per pack: the pack writer's arguments, separated
//                                        by tabs, that make its .pak and .dat files in OUT
//
// Files of an earlier run that the sources no longer make are removed: .inf, .pak and .dat files
// in OUT (the generator owns those there) and PNG files below IMAGES. Nothing else is touched.
#include <string>
#include <vector>

#include "skin/generator/sample_sources.h"
#include "skin/generator/source_fault.h"

namespace skingen {

struct SkinFolders {
  std::string outDir;
  std::string imagesDir;
  std::string manifestPath;
};

// The folder the PNGs of one colour of a pack go to.
std::string ImageFolder(const std::string& imagesDir, const PackSource& pack, const ColourVariant& colour);

// The manifest's lines: for each pack "--pak OUT/X.pak [--raw] [--pictures] [--region N] OUT/Y.dat=FOLDER ...".
std::vector<std::string> PackManifestLines(const SampleSources& sources, const SkinFolders& folders);

// False, with a fault for each file that could not be written or removed.
bool WriteSampleSkin(const SampleSources& sources, const SkinFolders& folders, FaultList& faults);

}  // namespace skingen
