#pragma once
#include <string>
#include <vector>

namespace unitsim {

// One file the build provides and where it lives in the unit root.
struct LaidFile {
  std::string fromBuild;  // path below the build folder, or an absolute host path
  std::string inRoot;     // path below the unit root
};

struct LayoutOptions {
  std::string root;      // the unit root to lay out
  std::string buildDir;  // the build that provides programs, libraries, fonts and skin
  bool fresh = false;    // start from an empty root
  // Each file the build provides is a link to the build's own file, not a copy: for a unit that a
  // test lays out for itself and throws away. Nothing is written but the unit's own files, and the
  // unit's atomic replace of a linked file puts a new file in the link's place, so the build's file
  // is never written.
  bool linked = false;
};

// The files a unit is laid out with: programs, libraries, fonts and the sample skin.
std::vector<LaidFile> UnitFiles(const std::string& buildDir);

// Lays out a unit root from the build: creates the volumes, refreshes every file the build provides
// (replacing each atomically, so a running program is never overwritten in place) and keeps every file
// the unit itself wrote. Files the build has not made yet are skipped. With `fresh` the root is emptied
// first, but only when it is empty or was laid out before (it holds the marker), so a mistyped root
// is never wiped. With `linked` the build's files are linked instead of copied. Returns false with a
// reason in `error`.
bool LayOutUnitRoot(const LayoutOptions& options, std::string* error);

// The marker file that identifies a folder as a unit root.
inline constexpr const char* kUnitRootMarker = ".unit-root";

}  // namespace unitsim
