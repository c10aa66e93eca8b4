/*
 * Reads a package through one descriptor: Open resolves the path and takes the length once, and
 * Seek sets the position from which Read goes on.
 */
#include "refitter/package/package_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "platform/fs/path.h"

namespace refitter {

bool PackageFile::Open(std::u16string_view unitPath) {
  const std::optional<std::string> host = fs::ToHostPath(unitPath, fs::Resolve::Existing);
  if (!host) return false;
  fd_ = fs::UniqueFd(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  // A folder can be opened read-only too, so the file type is checked as well.
  if (!fd_ || ::fstat(fd_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    fd_.Close();
    return false;
  }
  length_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool PackageFile::Seek(std::uint64_t offset) {
  return fd_ && ::lseek(fd_.get(), static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

std::size_t PackageFile::Read(std::span<std::uint8_t> bytes) {
  std::size_t got = 0;
  // One read may bring less than asked, so the loop runs until the span is full, the file ends or
  // an error comes.
  while (fd_ && got < bytes.size()) {
    const ssize_t n = ::read(fd_.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

}  // namespace refitter
