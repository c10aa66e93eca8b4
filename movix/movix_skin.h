#pragma once
// Movix's skin: the four sections of "Movix.inf", read with parsers that take every image's size
// from the pack (and ICON and BUTTON1 sizes from a four-value location), and the hit rectangles
// built from it.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/inf_file.h"
#include "framework/skin_records.h"
#include "platform/pixbase/pix_rect.h"

namespace movix {

struct MovixSkin {
  // Section 1: the OSD's places and texts.
  std::array<SkinText, 48> Texts{};
  std::array<SkinIcon, 17> Icons{};
  std::array<SkinIcon, 19> Buttons1{};
  // Section 2: the bar of pictures and VCDs.
  std::array<SkinIcon, 18> S2Buttons1{};
  // Section 3: the skin page.
  std::array<SkinText, 8> S3Texts{};
  std::array<SkinFlag, 4> S3Flags{};
  std::array<SkinIcon, 3> S3Icons{};
  std::array<SkinIcon, 19> S3Buttons1{};
  std::array<SkinFlash, 3> S3Flashes{};
  // Section 4: the iPod bar.
  std::array<SkinIcon, 17> S4Buttons1{};
};

MovixSkin& Skin();

// Reads "\NandStore\VRN\Skin\Movix.inf" (a missing file leaves every entry as it was). Always 1.
int LoadMovixSkin();

// The extended parsers: the framework's, then the size of the first image from the pack.
void ParseMovixImage(CInfFile& inf, std::u16string_view record, SkinImage& image);
void ParseMovixIcon(CInfFile& inf, std::u16string_view record, SkinIcon& icon);
void ParseMovixFlag(CInfFile& inf, std::u16string_view record, SkinFlag& flag);
void ParseMovixFlash(CInfFile& inf, std::u16string_view record, SkinFlash& flash);

// The hit rectangles of the screens, {left, top, right, bottom}.
struct MovixRects {
  std::array<PixRect, 19> MainBarRects{};
  std::array<PixRect, 18> AltBarRects{};
  std::array<PixRect, 3> DvdMenuRects{};
  std::array<PixRect, 10> AuxBarRects{};
  std::array<PixRect, 17> IpodBarRects{};
  std::array<PixRect, 19> SkinPageRects{};
  std::array<PixRect, 5> MirrorSideRects{};
  std::array<PixRect, 4> MirrorBarRects{};  // rebuilt by the mirror bar's hit test
};

MovixRects& Rects();

// Fills every table but MirrorBarRects from the loaded skin.
void BuildMovixRects();

// An entry's rectangle {x, y, x + width, y + height}.
PixRect RectOf(const SkinIcon& icon);

}  // namespace movix
