#include "platform/fs/registry_tree.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/fs/case_fold.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

constexpr size_t kMaxKeyNameLength = 255;
// The whole path, its names and the '\' between them, as long as a key's whole name may be in the
// registry of the platform. Every level of a key is kept with its whole path, so the memory of a
// new chain of keys grows with its length squared; no key of the unit comes near this.
constexpr size_t kMaxKeyPathLength = 255;

bool IsKeyName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxKeyNameLength) return false;
  if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; })) return false;
  return ToUtf16(ToUtf8(name)) == name;
}

// No key name holds '\', so the folded names joined by it tell every path apart.
std::u16string FoldedPath(std::span<const std::u16string> path) {
  std::u16string folded;
  for (const std::u16string& name : path) {
    if (!folded.empty()) folded += u'\\';
    folded += FoldCase(name);
  }
  return folded;
}

}  // namespace

std::optional<RegKeyPath> ParseKeyPath(std::u16string_view text) {
  RegKeyPath path;
  size_t length = 0;
  size_t i = 0;
  while (i < text.size()) {
    size_t end = text.find(u'\\', i);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > i) {
      const std::u16string_view name = text.substr(i, end - i);
      if (!IsKeyName(name)) return std::nullopt;
      length += (path.empty() ? 0 : 1) + name.size();
      if (length > kMaxKeyPathLength) return std::nullopt;
      path.emplace_back(name);
    }
    i = end + 1;
  }
  if (path.empty()) return std::nullopt;
  return path;
}

RegistryTree RegistryTree::Seeded() {
  RegistryTree tree;
  const std::u16string ident[] = {u"Ident"};
  SetValue(tree.CreateKey(ident), u"Path", std::u16string(u"604@@ARM"));
  return tree;
}

const RegKey* RegistryTree::FindKey(std::span<const std::u16string> path) const {
  const auto it = keys_.find(FoldedPath(path));
  return it == keys_.end() ? nullptr : &it->second;
}

RegKey* RegistryTree::FindKey(std::span<const std::u16string> path) {
  return const_cast<RegKey*>(std::as_const(*this).FindKey(path));
}

RegKey& RegistryTree::CreateKey(std::span<const std::u16string> path) {
  // Each level's folded path is the start of the whole one, up to its end.
  const std::u16string folded = FoldedPath(path);
  std::vector<size_t> ends;
  for (size_t depth = 0, end = 0; depth < path.size(); ++depth) {
    end += (depth > 0 ? 1 : 0) + path[depth].size();
    ends.push_back(end);
  }
  // Every key has its parents, so the deepest level that is there has all the ones above it: a
  // file lists each key after its parent, and a key then costs a look or two, not one per level.
  size_t depth = path.size();
  auto there = keys_.end();
  while (depth > 0 && (there = keys_.find(folded.substr(0, ends[depth - 1]))) == keys_.end()) --depth;
  RegKey* created = depth > 0 ? &there->second : nullptr;
  for (; depth < path.size(); ++depth) {
    RegKey& key = keys_[folded.substr(0, ends[depth])];
    key.path.assign(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth + 1));
    created = &key;
  }
  return *created;
}

const RegValue* FindValue(const RegKey& key, std::u16string_view name) {
  const auto it = key.values.find(FoldCase(name));
  return it == key.values.end() ? nullptr : &it->second;
}

void SetValue(RegKey& key, std::u16string_view name, RegData data) {
  auto [it, added] = key.values.try_emplace(FoldCase(name));
  if (added) it->second.name = name;
  it->second.data = std::move(data);
}

bool RemoveValue(RegKey& key, std::u16string_view name) { return key.values.erase(FoldCase(name)) == 1; }

}  // namespace fs
