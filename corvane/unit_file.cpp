/*
 * Turns a unit path into a host path and opens that file read-only, not inherited across exec.
 */
#include "corvane/unit_file.h"

#include <fcntl.h>

#include <optional>
#include <string>

#include "platform/fs/path.h"

fs::UniqueFd OpenUnitFileForReading(std::u16string_view unitPath) {
  const std::optional<std::string> host = fs::ToHostPath(unitPath);
  if (!host) return fs::UniqueFd();
  return fs::UniqueFd(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
}
