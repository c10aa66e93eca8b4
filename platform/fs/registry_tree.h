#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fs {

// The data of a registry value: a string (UTF-16), a dword or binary bytes.
using RegData = std::variant<std::u16string, std::uint32_t, std::vector<std::uint8_t>>;

struct RegValue {
  std::u16string name;  // as first written
  RegData data;
};

// A key's path below HKEY_LOCAL_MACHINE, one name per level ("HARDWARE", "DEVICEMAP", "TOUCH").
using RegKeyPath = std::vector<std::u16string>;

struct RegKey {
  RegKeyPath path;                              // as first created
  std::map<std::u16string, RegValue> values;    // by case-folded name
};

// "\Ident" or "HARDWARE\DEVICEMAP\TOUCH" as a key path: names separated by '\' (a leading one and
// repeated ones are allowed). Empty when there is no name, a name is not fit for a key (a control
// character, an unpaired surrogate, more than 255 units) or the path is longer than 255 units (its
// names and one '\' between each two).
std::optional<RegKeyPath> ParseKeyPath(std::u16string_view text);

// All keys of HKEY_LOCAL_MACHINE with their values. Key and value names match ignoring case; every
// key has its parents in the tree. Keys and values are kept by their folded names, so lookups stay
// cheap however many a (damaged) file holds, and they come in the same order every time.
class RegistryTree {
 public:
  // The registry of a fresh unit: "\Ident" with "Path" = "604@@ARM".
  static RegistryTree Seeded();

  const RegKey* FindKey(std::span<const std::u16string> path) const;
  RegKey* FindKey(std::span<const std::u16string> path);
  // The key, created with every missing parent when it is not there; `path` is not empty.
  RegKey& CreateKey(std::span<const std::u16string> path);

  // By folded path; a parent comes before its children.
  const std::map<std::u16string, RegKey>& Keys() const { return keys_; }

 private:
  std::map<std::u16string, RegKey> keys_;
};

const RegValue* FindValue(const RegKey& key, std::u16string_view name);
// Sets a value, replacing one of that name (which keeps its first spelling).
void SetValue(RegKey& key, std::u16string_view name, RegData data);
// False when the key has no value of that name.
bool RemoveValue(RegKey& key, std::u16string_view name);

}  // namespace fs
