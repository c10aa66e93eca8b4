/*
 * Passes one code and its value to the display driver through a screen device context released
 * right afterwards.
 */
#include "corvane/display_escape.h"

#include "platform/win/platform_calls.h"

void DisplayEscape(std::uint32_t code, std::uint32_t value) {
  const win::DeviceContext screen = win::GetDeviceContext(win::kNoWindow);
  win::SendDisplayEscape(screen, code, sizeof value, &value, 0, nullptr);
  win::ReleaseDeviceContext(win::kNoWindow, screen);
}
