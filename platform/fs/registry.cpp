/*
 * Gives access to registry keys by path. A RegistryKey works from its parsed path: reads load the
 * stored tree afresh and look the key up, and changes run as a callback inside UpdateRegistry, so
 * a key that has disappeared since Open gives NoKey. The typed reads go through Read and then
 * Take, the typed writes through Write. Results come back as RegResult, by the why pointer where a
 * key is returned; why may be null.
 */
#include "platform/fs/registry.h"

#include "platform/fs/registry_store.h"

namespace fs {
namespace {

std::optional<RegKeyPath> ParsePath(std::u16string_view path, RegResult* why) {
  std::optional<RegKeyPath> parsed = ParseKeyPath(path);
  if (!parsed && why) *why = RegResult::BadName;
  return parsed;
}

std::optional<RegistryKey> Failed(RegResult result, RegResult* why) {
  if (why) *why = result;
  return std::nullopt;
}

// Takes the value's data when it has the type asked for and fits the caller's room.
template <typename T, typename BytesNeeded>
RegResult Take(RegData& data, T& value, std::size_t maxBytes, BytesNeeded bytesNeeded) {
  // get_if gives null when data holds another type. On WrongType and TooSmall value is left as it
  // was; moving is fine because data is the caller's own copy.
  T* held = std::get_if<T>(&data);
  if (!held) return RegResult::WrongType;
  if (bytesNeeded(*held) > maxBytes) return RegResult::TooSmall;
  value = std::move(*held);
  return RegResult::Ok;
}

}  // namespace

std::optional<RegistryKey> RegistryKey::Open(std::u16string_view path, RegResult* why) {
  std::optional<RegKeyPath> parsed = ParsePath(path, why);
  if (!parsed) return std::nullopt;
  const std::optional<RegistryTree> tree = LoadRegistry();
  if (!tree) return Failed(RegResult::StoreFailed, why);
  if (!tree->FindKey(*parsed)) return Failed(RegResult::NoKey, why);
  if (why) *why = RegResult::Ok;
  return RegistryKey(std::move(*parsed));
}

std::optional<RegistryKey> RegistryKey::Create(std::u16string_view path, RegResult* why) {
  std::optional<RegKeyPath> parsed = ParsePath(path, why);
  if (!parsed) return std::nullopt;
  const std::optional<RegistryTree> tree = LoadRegistry();
  // A key that exists already needs no update. A failed load does not end the call: UpdateRegistry
  // is tried, and its failure is what why reports.
  if (!tree || !tree->FindKey(*parsed)) {
    const RegResult created = UpdateRegistry([&](RegistryTree& current) {
      current.CreateKey(*parsed);
      return RegResult::Ok;
    });
    if (created != RegResult::Ok) return Failed(created, why);
  }
  if (why) *why = RegResult::Ok;
  return RegistryKey(std::move(*parsed));
}

RegResult RegistryKey::Read(std::u16string_view name, RegData& data) const {
  const std::optional<RegistryTree> tree = LoadRegistry();
  if (!tree) return RegResult::StoreFailed;
  const RegKey* key = tree->FindKey(path_);
  if (!key) return RegResult::NoKey;
  const RegValue* value = FindValue(*key, name);
  if (!value) return RegResult::NoValue;
  data = value->data;
  return RegResult::Ok;
}

RegResult RegistryKey::ReadString(std::u16string_view name, std::u16string& value, std::size_t maxBytes) const {
  RegData data;
  if (const RegResult result = Read(name, data); result != RegResult::Ok) return result;
  // The room counts the closing zero: abc needs (3 + 1) * 2 = 8 bytes, so a maxBytes of 7 gives
  // TooSmall.
  return Take(data, value, maxBytes, [](const std::u16string& text) { return (text.size() + 1) * sizeof(char16_t); });
}

RegResult RegistryKey::ReadDword(std::u16string_view name, std::uint32_t& value) const {
  RegData data;
  if (const RegResult result = Read(name, data); result != RegResult::Ok) return result;
  return Take(data, value, kAnySize, [](std::uint32_t) { return sizeof(std::uint32_t); });
}

RegResult RegistryKey::ReadBinary(std::u16string_view name, std::vector<std::uint8_t>& value,
                                  std::size_t maxBytes) const {
  RegData data;
  if (const RegResult result = Read(name, data); result != RegResult::Ok) return result;
  return Take(data, value, maxBytes, [](const std::vector<std::uint8_t>& bytes) { return bytes.size(); });
}

RegResult RegistryKey::Write(std::u16string_view name, RegData data) {
  return UpdateRegistry([&](RegistryTree& tree) {
    // Looked up again in the tree being updated and not created when absent: writing to a key that
    // is gone gives NoKey.
    RegKey* key = tree.FindKey(path_);
    if (!key) return RegResult::NoKey;
    SetValue(*key, name, std::move(data));
    return RegResult::Ok;
  });
}

RegResult RegistryKey::WriteString(std::u16string_view name, std::u16string_view value) {
  return Write(name, std::u16string(value));
}

RegResult RegistryKey::WriteDword(std::u16string_view name, std::uint32_t value) { return Write(name, value); }

RegResult RegistryKey::WriteBinary(std::u16string_view name, std::span<const std::uint8_t> value) {
  return Write(name, std::vector<std::uint8_t>(value.begin(), value.end()));
}

RegResult RegistryKey::DeleteValue(std::u16string_view name) {
  return UpdateRegistry([&](RegistryTree& tree) {
    RegKey* key = tree.FindKey(path_);
    if (!key) return RegResult::NoKey;
    // Deleting a value that does not exist is reported as NoValue, not taken as success.
    return RemoveValue(*key, name) ? RegResult::Ok : RegResult::NoValue;
  });
}

}  // namespace fs
