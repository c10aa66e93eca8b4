#pragma once
// The package opened for reading by its unit path: its length, seeks, and reads that tell how many
// bytes came (a short count at the end of the file or when the card went away).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/fs/unique_fd.h"

namespace refitter {

class PackageFile {
 public:
  // False when the path does not resolve (no card) or the file does not open.
  bool Open(std::u16string_view unitPath);
  std::uint64_t Length() const { return length_; }
  bool Seek(std::uint64_t offset);
  // Reads up to bytes.size() bytes; the count that came (0 at the end or on an error).
  std::size_t Read(std::span<std::uint8_t> bytes);

 private:
  fs::UniqueFd fd_;
  std::uint64_t length_ = 0;
};

}  // namespace refitter
