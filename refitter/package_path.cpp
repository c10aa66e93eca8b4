#include <cstring>

#include "platform/pixbase/code_page.h"
#include "refitter/boot_mode.h"
#include "services/os_version.h"

namespace refitter {
namespace {

// The folder name in ANSI: at most 31 bytes and the end mark.
constexpr std::size_t kFolderBytes = 32;

}  // namespace

std::string PackagePathFor(std::uint32_t bootMode) {
  if (bootMode != kBootModeRegistry) return "\\Storage Card\\vr_k3@01\\app.vrk";
  // Zeroed first: a failed read leaves it empty.
  char16_t name[IDENT_PATH_MAX_BYTES / 2 + 1] = {};
  GetOSVersion(name, std::size(name));
  char folder[kFolderBytes] = {};
  if (name[0] != u'\0') WCharToMByte(name, folder);
  return std::string("\\Storage Card\\") + folder + "\\app.vrk";
}

}  // namespace refitter
