/*
 * Copies one registry text into a caller's buffer, leaving the buffer untouched unless the read
 * succeeds.
 */
#include "services/os_version.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/fs/registry.h"
#include "platform/kernel/debug_log.h"
#include "services/registry_error.h"

void GetOSVersion(char16_t* buffer, std::size_t capacity) {
  // A capacity of 0 would make capacity - 1 below wrap to a huge number.
  if (buffer == nullptr || capacity == 0) return;
  const std::optional<fs::RegistryKey> key = fs::RegistryKey::Open(IDENT_KEY);
  if (!key) return;
  std::u16string value;
  const fs::RegResult result = key->ReadString(IDENT_PATH_VALUE, value, IDENT_PATH_MAX_BYTES);
  if (result != fs::RegResult::Ok) {
    const std::string code = std::to_string(RegistryErrorCode(result));
    kernel::DebugOutput(u"GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = " +
                        std::u16string(code.begin(), code.end()) + u"\r\n");
    return;
  }
  // The text up to its first zero, cut to the caller's room.
  const std::size_t length = std::min({value.find(u'\0'), value.size(), capacity - 1});
  // Without a zero in the value, find gives npos and the size wins the min. "604@@ARM" into 4
  // units copies 3 and ends at index 3.
  std::copy_n(value.begin(), length, buffer);
  buffer[length] = u'\0';
}
