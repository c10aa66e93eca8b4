#pragma once
// The geometry of the records whose drawing the programs fix by offsets: a value box that starts a
// fixed distance right of a row's TEXT record, a knob half drawn 118 pixels right of its FLASH
// record, a list whose texts, separators and touch rows share one pitch, a popup whose fill starts
// a fixed number of rows under its top image. Each rule is one row of a table (layout_geometry.cpp):
// the record it starts from, the offsets, and what the result must be. A layout that breaks a rule
// stops the build with the file, the record's line and the screen the rule belongs to.
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "skin/generator/layout_source.h"
#include "skin/generator/source_fault.h"

namespace skingen {

struct ImageSize {
  int width = 0;
  int height = 0;
};
// The size of every image of the packs, by name.
using ImageSizes = std::map<std::string, ImageSize>;

inline constexpr int kScreenWidth = 800, kScreenHeight = 480;

enum class GeometryCheck {
  // The box {x + a, y + b, x + c, y + d} lies on the screen (c and d add the record's first image's
  // width and height when `withImage`), and ends left of `limit`'s x when a limit is named.
  OnScreen,
  // Every image of the record is a wide and b high (0: any).
  SizeIs,
  // The record's y (a = 1: its x) equals the pitch of the touch rows: the y of BUTTON1 c + 1
  // minus the y of BUTTON1 c of the same section.
  RowPitch,
};

struct RecordRef {
  RecordType type = RecordType::Text;
  int index = -1;  // -1: none
};

struct GeometryRule {
  std::string_view layout;  // the layout's file stem: "Setting_home"
  int section = 1;          // 1 for the first
  RecordRef record;
  GeometryCheck check = GeometryCheck::OnScreen;
  int a = 0, b = 0, c = 0, d = 0;
  bool withImage = false;
  RecordRef limit;
  std::string_view screen;  // what the rule belongs to, for the fault
};

// The rules the sample skin's layouts keep.
std::span<const GeometryRule> SampleGeometryRules();

// Checks the rules of the layout's own file stem; a rule whose record the layout lacks is a fault.
void CheckLayoutGeometry(const LayoutSource& layout, const ImageSizes& sizes, std::span<const GeometryRule> rules,
                         FaultList& faults);

}  // namespace skingen
