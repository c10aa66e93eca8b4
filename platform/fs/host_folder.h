#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

// An entry of a host folder as the unit sees it.
struct HostEntry {
  std::string hostName;     // the name on the host
  std::u16string unitName;  // the same name in UTF-16
};

// The entries of a host folder the unit can see: "." and "..", names that are not UTF-8 (no unit
// path can spell them) and temporaries of ReplaceFileAtomically are left out. Host order.
std::vector<HostEntry> ListUnitEntries(const std::string& hostFolder);

// The host name of the entry of `hostFolder` called `name` ignoring case. The entry spelt exactly
// so wins; of several others that differ only in case, the first in byte order.
std::optional<std::string> FindEntryIgnoringCase(const std::string& hostFolder, std::u16string_view name);

// True when hostPath is a folder (a link to one counts).
bool IsHostFolder(const std::string& hostPath);

}  // namespace fs
