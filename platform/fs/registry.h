#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fs/registry_result.h"
#include "platform/fs/registry_tree.h"

namespace fs {

// A key of the unit's registry below HKEY_LOCAL_MACHINE ("\Ident", "HARDWARE\DEVICEMAP\TOUCH"),
// shared by every process of the unit. Key paths and value names ignore case. A RegistryKey names a
// key; every read sees the registry as it is at that moment, every write is stored at once (see
// registry_store.h), and a key deleted meanwhile gives NoKey.
class RegistryKey {
 public:
  static constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

  // The key if it exists; else empty, with NoKey (or BadName, StoreFailed) in `why`.
  static std::optional<RegistryKey> Open(std::u16string_view path, RegResult* why = nullptr);
  // The key, created with its missing parents when it does not exist.
  static std::optional<RegistryKey> Create(std::u16string_view path, RegResult* why = nullptr);

  // Typed reads. `maxBytes` is the caller's room: a string needs two bytes a unit plus two for its
  // terminator, binary data its length. The output is left as it was unless the result is Ok.
  RegResult ReadString(std::u16string_view name, std::u16string& value, std::size_t maxBytes = kAnySize) const;
  RegResult ReadDword(std::u16string_view name, std::uint32_t& value) const;
  RegResult ReadBinary(std::u16string_view name, std::vector<std::uint8_t>& value,
                       std::size_t maxBytes = kAnySize) const;

  // Writes a value, replacing one of that name whatever its type.
  RegResult WriteString(std::u16string_view name, std::u16string_view value);
  RegResult WriteDword(std::u16string_view name, std::uint32_t value);
  RegResult WriteBinary(std::u16string_view name, std::span<const std::uint8_t> value);
  RegResult DeleteValue(std::u16string_view name);

 private:
  explicit RegistryKey(RegKeyPath path) : path_(std::move(path)) {}
  RegResult Read(std::u16string_view name, RegData& data) const;
  RegResult Write(std::u16string_view name, RegData data);

  RegKeyPath path_;
};

}  // namespace fs
