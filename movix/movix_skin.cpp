/*
 * Loads the skin's records into one process-wide table and derives the touch rectangles from it.
 * LoadMovixSkin hands the framework's loader four sections and Movix's own parsers; each parser
 * lets the framework fill the record, then sets its size from the image pack. BuildMovixRects
 * afterwards copies positions and sizes, so the pack must be loaded before the skin, and the skin
 * before the rectangles.
 */
#include "movix/movix_skin.h"

#include <cstring>

#include "framework/skin_folder.h"
#include "framework/skin_section_loader.h"
#include "platform/pixbase/code_page.h"
#include "platform/pixbase/image_pack.h"

namespace movix {
namespace {

constexpr std::size_t NARROW_NAME_BYTES = 32;

// The image's size as the pack reports it, whatever the call says (0 x 0 for a name it lacks).
template <std::size_t N>
void SizeFromPack(const char16_t (&name)[N], std::int32_t& width, std::int32_t& height) {
  char narrow[NARROW_NAME_BYTES] = {};
  WCharToMByte(name, narrow);
  // Starting from 0 keeps the result defined when the lookup writes nothing; the record then gets
  // an empty size instead of a stale one.
  int w = 0, h = 0;
  GetFileInfo(narrow, 0, &w, &h);
  width = w;
  height = h;
}

}  // namespace

MovixSkin& Skin() {
  static MovixSkin skin;
  return skin;
}

MovixRects& Rects() {
  static MovixRects rects;
  return rects;
}

void ParseMovixImage(CInfFile& inf, std::u16string_view record, SkinImage& image) {
  inf.ParseImage(record, image);
  SizeFromPack(image.Name, image.width, image.height);
}

void ParseMovixIcon(CInfFile& inf, std::u16string_view record, SkinIcon& icon) {
  inf.ParseIcon(record, icon);
  SizeFromPack(icon.Name, icon.width, icon.height);
  // "Location=x,y,width,height" gives the size itself.
  std::int32_t location[4];
  // With Location=10,20,60,80 the pack's size set above gives way to 60 x 80; when four values
  // cannot be read, the pack's size stands.
  if (CInfFile::ReadWordInts(record, 2, u"Location=", location)) {
    icon.width = location[2];
    icon.height = location[3];
  }
}

void ParseMovixFlag(CInfFile& inf, std::u16string_view record, SkinFlag& flag) {
  inf.ParseFlag(record, flag);
  SizeFromPack(flag.Name0, flag.width, flag.height);
}

void ParseMovixFlash(CInfFile& inf, std::u16string_view record, SkinFlash& flash) {
  inf.ParseFlash(record, flash);
  SizeFromPack(flash.Name[0], flash.width, flash.height);
}

int LoadMovixSkin() {
  MovixSkin& skin = Skin();
  const SkinSection sections[] = {
      {.Mask = 0x1A, .Texts = skin.Texts, .Icons = skin.Icons, .Buttons1 = skin.Buttons1},
      {.Mask = 0x10, .Buttons1 = skin.S2Buttons1},
      {.Mask = 0x9E,
       .Texts = skin.S3Texts,
       .Flags = skin.S3Flags,
       .Icons = skin.S3Icons,
       .Buttons1 = skin.S3Buttons1,
       .Flashes = skin.S3Flashes},
      {.Mask = 0x10, .Buttons1 = skin.S4Buttons1},
  };
  const SkinRecordParsers parsers = {
      .Image = ParseMovixImage, .Icon = ParseMovixIcon, .Flag = ParseMovixFlag, .Flash = ParseMovixFlash};
  return LoadSkinSections((std::u16string(SKIN_FOLDER) + u"Movix.inf").c_str(), sections, parsers);
}

PixRect RectOf(const SkinIcon& icon) { return {icon.x, icon.y, icon.x + icon.width, icon.y + icon.height}; }

void BuildMovixRects() {
  MovixRects& rects = Rects();
  const MovixSkin& skin = Skin();
  for (std::size_t i = 0; i < rects.MainBarRects.size(); ++i) rects.MainBarRects[i] = RectOf(skin.Buttons1[i]);
  for (std::size_t i = 0; i < rects.AltBarRects.size(); ++i) rects.AltBarRects[i] = RectOf(skin.S2Buttons1[i]);
  rects.DvdMenuRects = {PixRect{0, 0, 100, 80}, PixRect{699, 400, 799, 479}, PixRect{570, 0, 650, 80}};
  // Buttons 4 to 11 are skipped, so a place in AuxBarRects is not a button number: index 4 holds
  // the rectangle of Buttons1[12].
  constexpr std::size_t AUX_BUTTONS[] = {0, 1, 2, 3, 12, 13, 14, 15, 16, 17};
  for (std::size_t i = 0; i < rects.AuxBarRects.size(); ++i)
    rects.AuxBarRects[i] = RectOf(skin.Buttons1[AUX_BUTTONS[i]]);
  for (std::size_t i = 0; i < rects.IpodBarRects.size(); ++i) rects.IpodBarRects[i] = RectOf(skin.S4Buttons1[i]);
  for (std::size_t i = 0; i < rects.SkinPageRects.size(); ++i) rects.SkinPageRects[i] = RectOf(skin.S3Buttons1[i]);
  // Fixed pixels, not the skin's: the areas are 100 wide although the strips are drawn 80 wide,
  // and a touch at y 240 on the left falls between the two halves and hits neither.
  rects.MirrorSideRects = {PixRect{0, 0, 100, 230}, PixRect{0, 250, 100, 480}, PixRect{700, 0, 800, 160},
                           PixRect{700, 160, 800, 320}, PixRect{700, 320, 800, 480}};
}

}  // namespace movix
