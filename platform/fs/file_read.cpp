/*
 * Reads a regular file into memory under a size limit. The two path forms feed one another: a unit
 * path is mapped to a host path, which is opened and handed to ReadWholeOpenFile, where the checks
 * and the read loop run on the descriptor.
 */
#include "platform/fs/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/fs/path.h"
#include "platform/fs/unique_fd.h"

namespace fs {

std::optional<std::vector<std::uint8_t>> ReadWholeOpenFile(int fd, std::size_t maxBytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    // bytes.size() never exceeds maxBytes here, so the subtraction cannot wrap: with a limit of
    // 100 and 90 bytes held, a chunk of 10 is taken and one of 11 refused.
    if (static_cast<size_t>(got) > maxBytes - bytes.size()) return std::nullopt;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& hostPath, std::size_t maxBytes) {
  UniqueFd fd(::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  return ReadWholeOpenFile(fd.get(), maxBytes);
}

std::optional<std::vector<std::uint8_t>> ReadWholeFile(std::u16string_view unitPath, std::size_t maxBytes) {
  const std::optional<std::string> hostPath = ToHostPath(unitPath);
  if (!hostPath) return std::nullopt;
  return ReadWholeFile(*hostPath, maxBytes);
}

}  // namespace fs
