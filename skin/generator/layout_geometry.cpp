#include "skin/generator/layout_geometry.h"

#include <charconv>
#include <filesystem>
#include <vector>

namespace skingen {
namespace {

using enum GeometryCheck;
constexpr RecordType T = RecordType::Text, I = RecordType::Icon, B = RecordType::Button1, F = RecordType::Flash;
constexpr RecordRef kNone{};

// Setting_home: section 2 the general screen (and the screens that share its rows), 3 the EQ screen.
// Radio: section 3 the PTY list.
constexpr GeometryRule kRules[] = {
    // The general screen's rows: a value box from x + 346 (tab 2) to x + 626 (tabs 2 and 4), left of
    // the scroll track, from y - 6 to y + 22 past the text; tab 1's box x + 386..586 lies inside it.
    {"Setting_home", 2, {T, 7}, OnScreen, 346, -6, 626, 48, false, {I, 10}, "general screen, row 1's value"},
    {"Setting_home", 2, {T, 8}, OnScreen, 346, -6, 626, 48, false, {I, 10}, "general screen, row 2's value"},
    {"Setting_home", 2, {T, 9}, OnScreen, 346, -6, 626, 48, false, {I, 10}, "general screen, row 3's value"},
    {"Setting_home", 2, {T, 10}, OnScreen, 346, -6, 626, 48, false, {I, 10}, "general screen, row 4's value"},
    {"Setting_home", 2, {T, 11}, OnScreen, 346, -6, 626, 48, false, {I, 10}, "general screen, row 5's value"},
    // Row 7's AM / PM image at x + 526, 50 wide.
    {"Setting_home", 2, {T, 9}, OnScreen, 526, 0, 576, 30, false, {I, 10}, "general screen, the time's AM / PM"},
    // A popup's black fill begins 51 rows under its top image; its separators lie in 228-pixel columns.
    {"Setting_home", 2, {I, 3}, SizeIs, 0, 51, 0, 0, false, kNone, "general screen popups, the top bar"},
    {"Setting_home", 2, {I, 15}, SizeIs, 226, 0, 0, 0, false, kNone, "popups, the separator"},
    // The EQ knobs: positions 0..13 at the FLASH record, 14..28 118 pixels right of it.
    // The EQ knobs: a 242-pixel square from each of FLASH 0..2; positions 0..13 at the record, 14..28
    // up to 120 pixels right of it, each image half a square wide (FLASH 0..3 hold positions 0..23).
    {"Setting_home", 3, {F, 0}, OnScreen, 120, 0, 120, 0, true, kNone, "EQ screen, knob 1's right half"},
    {"Setting_home", 3, {F, 1}, OnScreen, 120, 0, 120, 0, true, kNone, "EQ screen, knob 2's right half"},
    {"Setting_home", 3, {F, 2}, OnScreen, 120, 0, 120, 0, true, kNone, "EQ screen, knob 3's right half"},
    {"Setting_home", 3, {F, 0}, SizeIs, 122, 242, 0, 0, false, kNone, "EQ screen, the knobs' position marks"},
    {"Setting_home", 3, {F, 1}, SizeIs, 122, 242, 0, 0, false, kNone, "EQ screen, the knobs' position marks"},
    {"Setting_home", 3, {F, 2}, SizeIs, 122, 242, 0, 0, false, kNone, "EQ screen, the knobs' position marks"},
    {"Setting_home", 3, {F, 3}, SizeIs, 122, 242, 0, 0, false, kNone, "EQ screen, the knobs' position marks"},
    // The PTY list: texts at 102 + i * TEXT 4's y, separators at ICON 1's y apart, touch rows BUTTON1 6..10.
    {"Radio", 3, {T, 4}, RowPitch, 0, 0, 6, 0, false, kNone, "PTY list, the texts' pitch"},
    {"Radio", 3, {I, 1}, RowPitch, 0, 0, 6, 0, false, kNone, "PTY list, the separators' pitch"},
    {"Radio", 3, {B, 10}, OnScreen, 0, 0, 0, 0, true, kNone, "PTY list, the last touch row"},
    // BlueTooth: the fifth list row and its text (80 pixels apart), the fifth phonebook row, the
    // microcontroller notice's text {x + 5, y + 140, x + 203, y + 198}, the bars' 453-pixel track and
    // the mirror notice's box, whose lines run from x 217 to 603.
    {"BlueTooth", 1, {B, 29}, OnScreen, 0, 0, 0, 0, true, kNone, "device lists, the fifth row"},
    {"BlueTooth", 1, {T, 16}, OnScreen, 0, 320, 300, 350, false, kNone, "device lists, the fifth row's text"},
    {"BlueTooth", 3, {B, 20}, OnScreen, 0, 0, 0, 0, true, kNone, "phonebook, the fifth row"},
    {"BlueTooth", 1, {I, 28}, OnScreen, 5, 140, 203, 198, false, kNone, "main screen, the notice's text"},
    {"BlueTooth", 1, {I, 37}, SizeIs, 453, 0, 0, 0, false, kNone, "music player and upgrade, the bar's track"},
    {"BlueTooth", 1, {I, 8}, SizeIs, 386, 0, 0, 0, false, kNone, "main screen, the mirror notice's box"},
};

struct Placed {
  int line = 0;
  int x = 0, y = 0;
  std::vector<std::string> images;
};

// The records of every section by type, in file order, as the loaders number them.
using Sections = std::vector<std::map<RecordType, std::vector<Placed>>>;

std::pair<int, int> PointOf(std::string_view text) {
  const auto comma = text.find(',');
  int x = 0, y = 0;
  std::from_chars(text.data(), text.data() + comma, x);
  std::from_chars(text.data() + comma + 1, text.data() + text.size(), y);
  return {x, y};
}

Sections SectionsOf(const LayoutSource& layout) {
  Sections sections;
  for (const RecordLine& entry : layout.records) {
    const RecordType type = entry.record.type;
    if (type == RecordType::Start) sections.emplace_back();
    if (sections.empty() || type == RecordType::Start || type == RecordType::End || type == RecordType::FileEnd)
      continue;
    Placed placed{entry.line, 0, 0, entry.record.ImageNames()};
    if (std::string_view at = entry.record.Value("Location"); !at.empty()) std::tie(placed.x, placed.y) = PointOf(at);
    sections.back()[type].push_back(std::move(placed));
  }
  return sections;
}

const Placed* Find(const Sections& sections, int section, RecordRef ref) {
  if (ref.index < 0 || section < 1 || section > static_cast<int>(sections.size())) return nullptr;
  const auto& byType = sections[static_cast<size_t>(section - 1)];
  const auto it = byType.find(ref.type);
  if (it == byType.end() || ref.index >= static_cast<int>(it->second.size())) return nullptr;
  return &it->second[static_cast<size_t>(ref.index)];
}

// "ICON 3": the record's keyword without its "Type=".
std::string Name(RecordRef ref) {
  std::string_view keyword = RuleOf(ref.type).keyword;
  if (const auto equals = keyword.find('='); equals != std::string_view::npos) keyword.remove_prefix(equals + 1);
  return std::string(keyword) + " " + std::to_string(ref.index);
}

std::string Box(int l, int t, int r, int b) {
  return "{" + std::to_string(l) + ", " + std::to_string(t) + ", " + std::to_string(r) + ", " + std::to_string(b) + "}";
}

// The fault of one rule, empty when it holds.
std::string Check(const GeometryRule& rule, const Placed& at, const Sections& sections, const ImageSizes& sizes) {
  auto sizeOf = [&sizes](const std::string& name) -> const ImageSize* {
    const auto it = sizes.find(name);
    return it == sizes.end() ? nullptr : &it->second;
  };
  switch (rule.check) {
    case OnScreen: {
      int w = 0, h = 0;
      if (rule.withImage) {
        if (at.images.empty()) return "names no image";
        const ImageSize* size = sizeOf(at.images.front());
        if (size == nullptr) return "image " + at.images.front() + " has no size";
        w = size->width;
        h = size->height;
      }
      const int l = at.x + rule.a, t = at.y + rule.b, r = at.x + rule.c + w, b = at.y + rule.d + h;
      if (l < 0 || t < 0 || r > kScreenWidth || b > kScreenHeight)
        return "draws " + Box(l, t, r, b) + ", off the 800 x 480 screen";
      if (const Placed* limit = Find(sections, rule.section, rule.limit); rule.limit.index >= 0) {
        if (limit == nullptr) return "the section has no " + Name(rule.limit);
        if (r > limit->x)
          return "draws " + Box(l, t, r, b) + ", into " + Name(rule.limit) + " at x " + std::to_string(limit->x);
      }
      return {};
    }
    case SizeIs:
      for (const std::string& name : at.images) {
        const ImageSize* size = sizeOf(name);
        if (size == nullptr) return "image " + name + " has no size";
        if ((rule.a != 0 && size->width != rule.a) || (rule.b != 0 && size->height != rule.b))
          return "image " + name + " is " + std::to_string(size->width) + " x " + std::to_string(size->height) +
                 "; it must be " + (rule.a ? std::to_string(rule.a) : "any") + " x " +
                 (rule.b ? std::to_string(rule.b) : "any");
      }
      return {};
    case RowPitch: {
      const Placed* first = Find(sections, rule.section, {B, rule.c});
      const Placed* next = Find(sections, rule.section, {B, rule.c + 1});
      if (first == nullptr || next == nullptr) return "the section has no touch rows BUTTON1 " + std::to_string(rule.c);
      const int pitch = next->y - first->y;
      const int value = rule.a == 1 ? at.x : at.y;
      if (value != pitch)
        return "gives a pitch of " + std::to_string(value) + " where the touch rows (BUTTON1 " +
               std::to_string(rule.c) + ", line " + std::to_string(first->line) + ") are " + std::to_string(pitch) +
               " apart";
      return {};
    }
  }
  return {};
}

}  // namespace

std::span<const GeometryRule> SampleGeometryRules() { return kRules; }

void CheckLayoutGeometry(const LayoutSource& layout, const ImageSizes& sizes, std::span<const GeometryRule> rules,
                         FaultList& faults) {
  const std::string stem = std::filesystem::path(layout.path).stem().string();
  const Sections sections = SectionsOf(layout);
  for (const GeometryRule& rule : rules) {
    if (rule.layout != stem) continue;
    const Placed* at = Find(sections, rule.section, rule.record);
    const std::string where = std::string(rule.screen) + ": section " + std::to_string(rule.section) + " " + Name(rule.record);
    if (at == nullptr) {
      faults.Add({layout.path, 0}, where + " is missing");
      continue;
    }
    if (std::string why = Check(rule, *at, sections, sizes); !why.empty()) faults.Add({layout.path, at->line}, where + " " + why);
  }
}

}  // namespace skingen
