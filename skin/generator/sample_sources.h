#pragma once
// Every source of the sample skin, read and checked as a whole:
//
//   SAMPLE/layouts/NAME.txt       a layout file NAME.inf (layout_source.h)
//   SAMPLE/texts/PROGRAM/         a program's language files (text_set.h)
//   SAMPLE/images/PACK.txt        an image pack (pack_source.h)
//
// Besides the checks of each source: no two sources make files of one name (the unit's paths ignore
// case), the layouts' image names are in their packs, and every image description draws.
#include <optional>
#include <string>
#include <vector>

#include "skin/generator/layout_source.h"
#include "skin/generator/pack_source.h"
#include "skin/generator/source_fault.h"
#include "skin/generator/text_set.h"

namespace skingen {

struct SampleSources {
  std::vector<PackSource> packs;
  std::vector<LayoutSource> layouts;
  std::vector<TextSet> textSets;
};

// Nothing when any source has a fault; all faults are listed.
std::optional<SampleSources> ReadSampleSources(const std::string& sampleDir, FaultList& faults);

// The names of the files the sources make in the output folder: .inf, .pak and .dat.
std::vector<std::string> OutputFileNames(const SampleSources& sources);

}  // namespace skingen
