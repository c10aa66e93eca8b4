/*
 * Checks a parsed layout as a whole, in two independent passes that only add to the fault list.
 * CheckLayoutStructure walks the records in file order as a small state machine over START, END
 * and FILEEND, and hands each ordinary record inside a section to CheckEntry, which tracks runs
 * and counts in a SectionScan renewed at each accepted START. CheckLayoutImages looks up the
 * records' image names in the packs the layout uses.
 */
#include "skin/generator/layout_structure.h"

#include <vector>

namespace skingen {
namespace {

std::string TypeName(RecordType type) { return std::string(RuleOf(type).keyword); }

// The state of one section while its records are checked.
struct SectionScan {
  int number = 0;
  int startLine = 0;
  bool hasPrevious = false;
  RecordType previous = RecordType::Start;
  std::map<RecordType, int> firstRunLine;  // by type: where its run began
  std::map<RecordType, size_t> counts;
};

// With "limit IMAGE 6" and "limit IMAGE 8 section 2", section 2 gets 8 and the others 6, whichever
// line comes first. Null means that the type has no limit there.
const TypeLimit* LimitFor(const LayoutSource& layout, RecordType type, int section) {
  const TypeLimit* found = nullptr;
  for (const auto& limit : layout.limits) {
    if (limit.type != type) continue;
    if (limit.section == section) return &limit;  // a section's own limit wins
    if (limit.section == 0) found = &limit;
  }
  return found;
}

// A change of type starts a run, and a type may start only one per section: in IMAGE, TEXT, IMAGE
// the last record finds its type already in firstRunLine and is a fault. emplace leaves the
// existing entry alone, so a third run is still reported against the line of the first.
void CheckEntry(const LayoutSource& layout, const RecordLine& entry, SectionScan& section, FaultList& faults) {
  const RecordType type = entry.record.type;
  const bool newRun = !section.hasPrevious || section.previous != type;
  section.hasPrevious = true;
  section.previous = type;
  if (newRun) {
    auto [it, first] = section.firstRunLine.emplace(type, entry.line);
    if (!first)
      faults.Add({layout.path, entry.line},
                 "a second run of " + TypeName(type) + " records in this section (the first begins at line " +
                     std::to_string(it->second) +
                     "): the loader numbers each run from 0, so this one would overwrite the first");
  }
  size_t count = ++section.counts[type];
  // Equality with count + 1 reports an exceeded limit once per type and section: with a limit of 6
  // the seventh record is a fault and the eighth adds no other.
  if (const TypeLimit* limit = LimitFor(layout, type, section.number); limit != nullptr && count == limit->count + 1)
    faults.Add({layout.path, entry.line}, "section " + std::to_string(section.number) + " holds more than " +
                                              std::to_string(limit->count) + " " + TypeName(type) +
                                              " records, the most the program keeps (limit at line " +
                                              std::to_string(limit->line) + ")");
}

}  // namespace

void CheckLayoutStructure(const LayoutSource& layout, FaultList& faults) {
  enum class Place { BeforeSection, InSection, BetweenSections, AfterFileEnd };
  Place place = Place::BeforeSection;
  SectionScan section;
  int fileEndLine = 0;
  for (const RecordLine& entry : layout.records) {
    const SourcePlace at{layout.path, entry.line};
    const RecordType type = entry.record.type;
    if (place == Place::AfterFileEnd) {
      faults.Add(at, "a record after FILEEND (line " + std::to_string(fileEndLine) + "): the reader stops there");
      continue;
    }
    switch (type) {
      case RecordType::Start:
        if (place == Place::InSection) {
          faults.Add(at, "START inside the section begun at line " + std::to_string(section.startLine) +
                             ": its END is missing");
          continue;
        }
        {
          // The number is taken before the scan is reset, which would set it back to 0; the first
          // section thus becomes 1, as the limits count them.
          const int number = section.number + 1;
          section = SectionScan{};
          section.number = number;
          section.startLine = entry.line;
        }
        place = Place::InSection;
        break;
      case RecordType::End:
        if (place != Place::InSection) faults.Add(at, "END without a START before it");
        place = Place::BetweenSections;
        break;
      case RecordType::FileEnd:
        if (place == Place::InSection)
          faults.Add(at, "FILEEND inside the section begun at line " + std::to_string(section.startLine) +
                             ": its END is missing");
        // Set even when an END is missing, so that the test after the loop does not report the
        // same open section again.
        place = Place::AfterFileEnd;
        fileEndLine = entry.line;
        break;
      case RecordType::Language:
        faults.Add(at, "Type=LANGUAGE belongs in a language text source (texts/), not in a layout");
        break;
      default:
        if (place != Place::InSection) {
          faults.Add(at, "a record outside a section (START ... END): the loader skips it");
          continue;
        }
        CheckEntry(layout, entry, section, faults);
        break;
    }
  }
  if (place == Place::InSection) faults.Add({layout.path, section.startLine}, "the section begun here has no END");
  if (place != Place::AfterFileEnd) faults.Add({layout.path, 0}, "the layout does not end with <FILEEND/>");
}

void CheckLayoutImages(const LayoutSource& layout, const ImageCatalogue& catalogue, FaultList& faults) {
  if (layout.usesLine == 0) return;
  std::vector<const std::set<std::string>*> packs;
  std::string packList;
  for (const auto& pack : layout.packs) {
    packList += (packList.empty() ? "" : ", ") + pack;
    auto it = catalogue.find(pack);
    if (it == catalogue.end()) {
      faults.Add({layout.path, layout.usesLine}, "uses an image pack that the skin does not have: " + pack);
      // Stops at the first unknown pack, since without its names the images it should supply would
      // each be reported as well.
      return;
    }
    packs.push_back(&it->second);
  }
  for (const RecordLine& entry : layout.records) {
    for (const std::string& name : entry.record.ImageNames()) {
      bool found = false;
      for (const auto* names : packs) found = found || names->contains(name);
      if (!found)
        faults.Add({layout.path, entry.line},
                   "image \"" + name + "\" is in none of the packs the layout uses (" + packList + ")");
    }
  }
}

}  // namespace skingen
