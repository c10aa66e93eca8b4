/*
 * Opens a regular file of the unit for reading and wraps seeking, reading and length. The position
 * lives in the descriptor, so a seek decides where the next Read begins; without an open file the
 * calls fail, Length by giving 0.
 */
#include "platform/fs/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <optional>
#include <string>

#include "platform/fs/path.h"

namespace fs {

bool ReadOnlyFile::Open(std::u16string_view unitPath) {
  fd_.Close();
  const std::optional<std::string> hostPath = ToHostPath(unitPath);
  if (!hostPath) return false;
  // O_NONBLOCK keeps the open from waiting on a FIFO without a writer; the fstat check below then
  // refuses it.
  UniqueFd fd(::open(hostPath->c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd) return false;
  struct stat st;
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  fd_ = std::move(fd);
  return true;
}

std::uint64_t ReadOnlyFile::Length() const {
  struct stat st;
  if (!fd_ || ::fstat(fd_.get(), &st) != 0 || st.st_size < 0) return 0;
  return static_cast<std::uint64_t>(st.st_size);
}

bool ReadOnlyFile::SeekFromStart(std::uint64_t offset) {
  if (!fd_ || offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  return ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) >= 0;
}

bool ReadOnlyFile::SeekFromEnd(std::uint64_t back) {
  const std::uint64_t length = Length();
  if (!fd_ || back > length) return false;
  return SeekFromStart(length - back);
}

std::ptrdiff_t ReadOnlyFile::Read(void* buffer, std::size_t count) {
  if (!fd_) return -1;
  std::size_t got = 0;
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  // read may deliver less than asked before the end of the file, so the loop goes on until count
  // bytes came or read gives 0.
  while (got < count) {
    const ssize_t n = ::read(fd_.get(), bytes + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::ptrdiff_t>(got);
}

}  // namespace fs
