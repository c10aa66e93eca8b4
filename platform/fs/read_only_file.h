#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/fs/unique_fd.h"

namespace fs {

// A regular file of the unit opened for reading by its unit path ("\Storage Card\604@@MCU\a.bin"):
// its length, seeks from the start or from the end, and reads that tell how many bytes came. Closed
// when it goes out of scope (or by Close). A folder, a missing file or a refused path does not open.
class ReadOnlyFile {
 public:
  ReadOnlyFile() = default;

  // False when the path names no regular file that can be opened for reading.
  bool Open(std::u16string_view unitPath);
  bool IsOpen() const { return static_cast<bool>(fd_); }
  void Close() { fd_.Close(); }

  // The file's length in bytes as it is now; 0 when it is not open.
  std::uint64_t Length() const;

  // Moves the read position to `offset` bytes from the start, or `back` bytes before the end. False
  // (the position unchanged) when the place lies before the start or the file is not open; a place
  // past the end is allowed and reads nothing.
  bool SeekFromStart(std::uint64_t offset);
  bool SeekFromEnd(std::uint64_t back);

  // Reads up to `count` bytes at the position, which moves past them: the number of bytes that came,
  // fewer at the end of the file, 0 there, and -1 for a read error or a file not open.
  std::ptrdiff_t Read(void* buffer, std::size_t count);

 private:
  UniqueFd fd_;
};

}  // namespace fs
