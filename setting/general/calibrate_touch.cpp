/*
 * Runs the platform's touch calibration between a start and an end command to the launcher, then
 * reads the resulting text from the registry and writes it to the ini file.
 */
#include "setting/general/calibrate_touch.h"

#include <cstdint>
#include <string>
#include <vector>

#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/registry.h"
#include "platform/win/touch_calibration.h"
#include "setting/launcher_notice.h"

namespace setting {
namespace {

inline constexpr std::uint8_t LC_CALIBRATION_START = 0x07, LC_CALIBRATION_END = 0x08;

// The touch driver's calibration text up to its first zero unit, at most 256 units; empty when the
// key or the value is missing.
std::u16string ReadCalibrationText() {
  const std::optional<fs::RegistryKey> key = fs::RegistryKey::Open(win::kTouchKey);
  if (!key) return {};
  std::u16string text;
  if (key->ReadString(win::kCalibrationValue, text) != fs::RegResult::Ok) return {};
  // Cutting at the zero comes before the length limit, so whatever follows the terminator never
  // reaches the file.
  if (const std::size_t zero = text.find(u'\0'); zero != std::u16string::npos) text.resize(zero);
  if (text.size() > CALIBRATION_TEXT_UNITS) text.resize(CALIBRATION_TEXT_UNITS);
  return text;
}

void WriteDesktopIni(const std::u16string& text) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  // Writes each unit low byte first, without a byte order mark: 0x0041 becomes 41 00.
  for (const char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  if (!fs::ReplaceFileAtomically(DESKTOP_INI_PATH, bytes)) DebugOut(u"[Setting] desktop.ini could not be written\r\n");
}

}  // namespace

int CalibrateTouchScreen() {
  SendSettingLauncherCommand(LC_CALIBRATION_START);
  win::TouchCalibrate();
  const std::u16string text = ReadCalibrationText();
  if (!text.empty()) WriteDesktopIni(text);
  // Sent whether or not a text was read or written, so the launcher's start command is always
  // matched by an end.
  SendSettingLauncherCommand(LC_CALIBRATION_END);
  return 1;
}

}  // namespace setting
