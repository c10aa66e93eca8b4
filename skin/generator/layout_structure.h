#pragma once
// The checks of a layout's records as a whole, as the programs' section loaders read them: sections
// from START to END, one FILEEND at the end, the records of one type in one run per section (the
// loaders number each run from 0, so a second run overwrites the first), the program's limits, and
// image names that the layout's packs hold.
#include <map>
#include <set>
#include <string>

#include "skin/generator/layout_source.h"
#include "skin/generator/source_fault.h"

namespace skingen {

// The image names of every pack, by pack name.
using ImageCatalogue = std::map<std::string, std::set<std::string>>;

void CheckLayoutStructure(const LayoutSource& layout, FaultList& faults);

// Every image name of the records must be one of the packs on the uses line; a layout without one
// is not checked.
void CheckLayoutImages(const LayoutSource& layout, const ImageCatalogue& catalogue, FaultList& faults);

}  // namespace skingen
