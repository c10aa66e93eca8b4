/*
 * Copies the calibration text from the registry into a file, once. An existing file ends the call
 * before the registry is touched; otherwise the value is read, cut at its first zero and written
 * as a whole. Each failed read leaves no file, so the next start tries again.
 */
#include "corvane/start_up/touch_calibration_backup.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "corvane/unit_file.h"
#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/registry.h"
#include "platform/win/touch_calibration.h"
#include "services/registry_error.h"

namespace {

// A value of at most 256 units and its terminator.
constexpr std::size_t kValueMaxBytes = (CALIBRATION_COPY_UNITS + 1) * sizeof(char16_t);

}  // namespace

int BackupTouchCalibration() {
  if (OpenUnitFileForReading(DESKTOP_INI_PATH)) return 0;
  fs::RegResult why = fs::RegResult::Ok;
  const std::optional<fs::RegistryKey> key = fs::RegistryKey::Open(win::kTouchKey, &why);
  if (!key) {
    DebugOut(u"TCHCAL : Failed to open touch registry key, errorcode = " + DebugNumber(RegistryErrorCode(why)) +
             u"\r\n");
    return 1;
  }
  std::u16string value;
  why = key->ReadString(win::kCalibrationValue, value, kValueMaxBytes);
  if (why != fs::RegResult::Ok) {
    DebugOut(u"TCHCAL : Failed to read CalibrationData, errorcode = " + DebugNumber(RegistryErrorCode(why)) +
             u"\r\n");
    return 1;
  }
  // A value "401", zero, "82" is written as three units, six bytes.
  if (const std::size_t end = value.find(u'\0'); end != std::u16string::npos) value.resize(end);
  // An empty file would count as a finished backup and stop every later one at the first check.
  if (value.empty()) return 1;
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(value.data()),
                                            value.size() * sizeof(char16_t));
  fs::ReplaceFileAtomically(DESKTOP_INI_PATH, bytes);
  return 1;
}
