#pragma once
// Drawing of the platform's own screens (the touch calibration, message boxes) on the unit screen,
// over what the programs showed, which comes back when the overlay ends.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/pixbase/pix_rect.h"

namespace win::detail {

class ScreenOverlay {
 public:
  ScreenOverlay();  // keeps the image now on the screen
  ~ScreenOverlay();  // puts it back
  ScreenOverlay(const ScreenOverlay&) = delete;
  ScreenOverlay& operator=(const ScreenOverlay&) = delete;

  // Drawing goes into the overlay's buffer; Show puts it on the screen.
  void Clear(std::uint16_t colour);
  void Fill(const PixRect& rect, std::uint16_t colour);
  void Frame(const PixRect& rect, int thickness, std::uint16_t colour);
  void Cross(int x, int y, int arm, std::uint16_t colour);
  // One line of text in the unit's sans face, its top-left corner at (x, y), or centred on x with
  // `centred`. Nothing is drawn when no face is installed.
  void Text(std::u16string_view text, int x, int y, int height, std::uint16_t colour, bool centred = false);
  void Show();

 private:
  std::vector<std::uint16_t> saved_;
  std::vector<std::uint16_t> buffer_;
};

inline constexpr std::uint16_t kBlack565 = 0x0000;
inline constexpr std::uint16_t kWhite565 = 0xFFFF;
inline constexpr std::uint16_t kGrey565 = 0x39E7;
inline constexpr std::uint16_t kRed565 = 0xF800;

}  // namespace win::detail
