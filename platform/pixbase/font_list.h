#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pixbase {

// The unit's list of added font files, "<unit root>/run/fonts.list": one path a line in UTF-8, a
// unit path as the launcher wrote it ("\NandStore\VRN\FONT\SM.ttf") or an absolute host path.
// Every process of the unit reads it when its text renderer starts and on a font change.

// Empty when the process has no unit root (or its run folder cannot be made).
std::string UnitFontListPath();

// The entries in the order they were added. A last line without its line end is one being written
// and is left for the next read.
std::vector<std::string> ReadUnitFontList();

// Adds an entry unless one naming the same file is there already. Each entry is appended with one write, so processes
// adding at the same time do not lose each other's lines.
bool AppendUnitFontList(std::string_view entry);

// The host file a font path names: a unit path (starting with '\') through the unit's volumes,
// anything else as a host path. Empty when a unit path names nothing.
std::optional<std::string> FontFileHostPath(std::string_view pathUtf8);

}  // namespace pixbase
