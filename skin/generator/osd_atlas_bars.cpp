#include "skin/generator/osd_atlas_bars.h"

#include <initializer_list>

#include "skin/generator/cairo_shapes.h"
#include "skin/generator/font_faces.h"
#include "skin/generator/text_paint.h"

namespace skingen {
namespace {

// Material Icons code points.
enum : char32_t {
  kBack = 0xE5C4, kEject = 0xE8FB, kNavigation = 0xE55D, kTitle = 0xE264, kEnter = 0xE5CA, kPlay = 0xE037,
  kPause = 0xE034, kPrevious = 0xE045, kNext = 0xE044, kStop = 0xE047, kTune = 0xE429, kAudio = 0xE3A1,
  kSubtitles = 0xE048, kAngle = 0xE84D, kMenu = 0xE5D2, kList = 0xE896, kRotate = 0xE41A, kZoom = 0xE8FF,
  kReplay = 0xE042, kAspect = 0xE85B, kShown = 0xE8F4, kHidden = 0xE8F5, kBrightness = 0xE3A6,
  kContrast = 0xE3AA, kPalette = 0xE40A, kRepeat = 0xE040, kRepeatOne = 0xE041, kFolder = 0xE2C8,
  kShuffle = 0xE043, kScan = 0xE01F, kPlaylist = 0xE05F, kEqualizer = 0xE01D, kApps = 0xE5C3, kClose = 0xE5CD,
  kHome = 0xE88A, kBluetooth = 0xE1A7, kPhone = 0xE0CD, kNone = 0xE15B, kReset = 0xE5D5,
};

// The sample layout's keys: the bottom bar's ids 5.. in the main, the Alt and the iPod layouts.
constexpr int kKeyWidth = 96, kBarHeight = 80;
constexpr int MainKeyX(int id) { return 96 * (id - 5); }
constexpr int AltKeyX(int id) { return 26 + 110 * (id - 5); }
constexpr int kIpodKeyX[] = {246, 356, 466, 576, 686};  // ids 5-9
constexpr int kPlayKeyX = 576;                          // the play key of every bar
// The lower line (ICON 2 at y 319) and its bars: the time line's ICON 3, the slider's ICON 9.
constexpr int kTrackTop = 352 - 319, kTrackHeight = 12;
constexpr int kTimeTrackX = 130, kTimeTrackWidth = 540;
constexpr int kSliderTrackX = 200, kSliderTrackWidth = 400;

struct Painter {
  cairo_t* cr;
  ImageParams& params;
  Colour accent;

  const Colour bar{0.075, 0.085, 0.10, 1};
  const Colour key{0.17, 0.18, 0.21, 1};
  const Colour white{1, 1, 1, 1};
  const Colour grey{0.55, 0.57, 0.60, 1};

  void Glyph(char32_t code, double size, double cx, double cy, Colour colour) const {
    std::string why;
    const FontFace* face = FindFontFace(kIconFamily, false, &why);
    if (face == nullptr) {
      params.Fault("kind", why);
      return;
    }
    DrawGlyph(cr, *face, code, size, {cx, cy}, colour);
  }
  void Fill(double x, double y, double w, double h, Colour colour) const {
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, colour);
    cairo_fill(cr);
  }
  // A bar background: dark with an accent line along its edge.
  void Bar(double x, double y, double w, double h, bool rimAtTop = true) const {
    Fill(x, y, w, h, bar);
    Fill(x, rimAtTop ? y : y + h - 2, w, 2, accent.Faded(0.8));
  }
  // A key on a bar: a rounded cell with its glyph, lit in the accent colour when pressed.
  void Key(double x, double y, double w, double h, char32_t glyph, bool pressed, Colour glyphColour) const {
    Fill(x, y + 2, w, h - 4, bar);  // the bar's rim lines stay
    RoundedRectanglePath(cr, x + 4, y + 6, w - 8, h - 12, 10);
    SetColour(cr, pressed ? accent : key);
    cairo_fill(cr);
    if (glyph != 0) Glyph(glyph, (h - 12) * 0.62, x + w / 2, y + h / 2, glyphColour);
  }
  void Key(double x, double y, double w, double h, char32_t glyph, bool pressed) const {
    Key(x, y, w, h, glyph, pressed, white);
  }
  // A whole bottom row: its keys at their x.
  template <typename X>
  void Row(int y, X keyX, std::initializer_list<char32_t> glyphs, bool pressed) const {
    Bar(0, y, 800, kBarHeight);
    int id = 5;
    for (char32_t glyph : glyphs) Key(keyX(id++), y, kKeyWidth, kBarHeight, glyph, pressed);
  }
  void Track(double x, double y, double w) const {
    RoundedRectanglePath(cr, x, y, w, kTrackHeight, 6);
    SetColour(cr, key.Lightened(0.1));
    cairo_fill(cr);
  }
  void Disc(double cx, double cy, double r, Colour colour) const {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 6.2832);
    SetColour(cr, colour);
    cairo_fill(cr);
  }
};

void TopBar(const Painter& p) {
  p.Bar(0, 0, 800, kBarHeight, false);
  p.Key(0, 0, 100, kBarHeight, kBack, false);
  p.Key(650, 0, 60, kBarHeight, kEject, false);
  // Row 81: the pressed back key, the other button 4 (SystemConfig flag 0x10) and its pressed
  // look, the pressed eject key.
  p.Key(0, 81, 100, kBarHeight, kBack, true);
  p.Key(530, 81, 60, kBarHeight, kNavigation, true);
  p.Key(590, 81, 60, kBarHeight, kNavigation, false);
  p.Key(650, 81, 60, kBarHeight, kEject, true);
  // The title key and its pressed look.
  p.Key(540, 3347, 52, kBarHeight, kTitle, false);
  p.Key(480, 3347, 52, kBarHeight, kTitle, true);
  // The mode-2 key under TEXT 41, with and without video, and pressed.
  for (const auto& [x, pressed] : {std::pair{380, false}, {0, false}, {560, true}, {180, true}}) {
    p.Key(x, 3429, 120, kBarHeight, 0, pressed);
  }
}

void DvdMenu(const Painter& p) {
  p.Key(192, 96, 52, 50, kBack, false);
  p.Key(376, 96, 52, 50, kBack, true);
  p.Key(252, 96, 52, 50, kEnter, false);
  p.Key(312, 96, 52, 50, kEnter, true);
  p.Key(60, 3359, 52, 52, kTitle, false);
  p.Key(0, 3359, 52, 52, kTitle, true);
}

void BottomRows(const Painter& p) {
  const auto main = [](int id) { return MainKeyX(id); };
  const auto alt = [](int id) { return AltKeyX(id); };
  for (bool pressed : {false, true}) {
    const int shift = pressed ? 81 : 0;
    p.Row(487 + shift, main, {kTune, kAudio, kSubtitles, kAngle, kMenu, kPrevious, kPlay, kNext}, pressed);
    p.Row(4318 + shift, main, {kTune, kAngle, kSubtitles, kAngle, kMenu, kPrevious, kPlay, kNext}, pressed);
    p.Row(4480 + shift, main, {kTune, kAspect, kSubtitles, kAngle, kMenu, kPrevious, kPlay, kNext}, pressed);
    p.Row(162 + shift, main, {kTune, kStop, kRotate, kZoom, kList, kPrevious, kPlay, kNext}, pressed);
    p.Row(649 + shift, main, {kTune, kStop, kSubtitles, kAudio, kList, kPrevious, kPlay, kNext}, pressed);
    p.Row(811 + shift, alt, {kTune, kStop, kAudio, kReplay, kPrevious, kPlay, kNext}, pressed);
    // The picture settings: id 8 shown (frame byte 0x57 = 4) in rows 1135 and 3466, hidden in
    // rows 1297 and 1459.
    p.Row(1135 + shift, alt, {kBack, kAspect, kZoom, kShown, kBrightness, kContrast, kPalette}, pressed);
    p.Row(1297 + shift, alt, {kBack, kAspect, kZoom, kHidden, kBrightness, kContrast, kPalette}, pressed);
    p.Row(1459 + shift, alt, {kBack, kAspect, kZoom, kHidden, kBrightness, kContrast, kPalette}, pressed);
    p.Row(3466 + (pressed ? 82 : 0), alt, {kBack, kAspect, kZoom, kShown, kBrightness, kContrast, kPalette},
          pressed);
    // The play key while playing: pause, in rows 324 (main), 973 (VCD and iPod), and pressed.
    p.Bar(0, 324 + shift, 800, kBarHeight);
    p.Key(MainKeyX(11), 324 + shift, kKeyWidth, kBarHeight, kPause, pressed);
    p.Bar(0, 973 + shift, 800, kBarHeight);
    p.Key(kPlayKeyX, 973 + shift, kKeyWidth, kBarHeight, kPause, pressed);
  }
}

void IpodRows(const Painter& p) {
  for (bool pressed : {false, true}) {
    const int y = pressed ? 2772 : 2691;
    p.Bar(0, y, 800, kBarHeight);
    const char32_t glyphs[] = {kApps, kList, kPrevious, kPlay, kNext};
    for (int k = 0; k < 5; ++k) p.Key(kIpodKeyX[k], y, kKeyWidth, kBarHeight, glyphs[k], pressed);
  }
  // Under the unit's control: the blank key and the list key, and its pressed look.
  p.Bar(0, 3186, 800, kBarHeight);
  p.Key(kIpodKeyX[1], 3186, kKeyWidth, kBarHeight, kList, false, p.accent.Lightened(0.5));
  p.Bar(0, 3267, 800, kBarHeight);
  p.Key(kIpodKeyX[1], 3267, kKeyWidth, kBarHeight, kList, true);
}

void IconRows(const Painter& p) {
  // The keys as they stand while their mode is off: the iPod's play-state key at 4, then the five
  // of the AV, disc and iPod rows from 140 (the iPod's blank piece at 64 lies between them): the
  // mode keys repeat, random and scan with their glyph greyed, the list and sound keys as plain keys.
  struct OffKey {
    int x;
    char32_t glyph;
    bool mode;
  };
  constexpr OffKey offKeys[] = {{4, kPlay, true},    {140, kRepeat, true},     {208, kShuffle, true},
                                {276, kScan, true},  {344, kPlaylist, false}, {412, kEqualizer, false}};
  for (int y : {2617, 2853}) {
    RoundedRectanglePath(p.cr, 0, y, 484, 36, 12);
    SetColour(p.cr, p.bar);
    cairo_fill(p.cr);
    for (const OffKey& key : offKeys) {
      RoundedRectanglePath(p.cr, key.x + 2, y + 3, 56, 30, 8);
      SetColour(p.cr, p.key);
      cairo_fill(p.cr);
      p.Glyph(key.glyph, 24, key.x + 30, y + 18, key.mode ? p.grey : p.white);
    }
  }
  struct Icon {
    int x;
    char32_t glyph;
    bool lit;
  };
  constexpr Icon icons[] = {{0, kRepeatOne, true}, {68, kRepeat, true},   {140, kFolder, true},
                            {208, kShuffle, true}, {280, kScan, true},    {348, kPlaylist, true},
                            {420, kEqualizer, true}, {492, kPause, true}, {560, kPlay, true},
                            {628, kRepeat, false}, {696, kRepeatOne, false}};
  for (int y : {2654, 2890}) {
    for (const Icon& icon : icons) {
      p.Fill(icon.x, y, 60, 36, p.bar);
      RoundedRectanglePath(p.cr, icon.x + 2, y + 3, 56, 30, 8);
      SetColour(p.cr, icon.lit ? p.accent.Lightened(-0.2) : p.key);
      cairo_fill(p.cr);
      p.Glyph(icon.glyph, 24, icon.x + 30, y + 18, icon.lit ? p.white : p.grey);
    }
  }
}

void LowerLine(const Painter& p) {
  // The time line: its row with the track, the cap, the two knobs and the seek balloon.
  p.Bar(0, 2092, 800, 81);
  p.Track(kTimeTrackX, 2092 + kTrackTop, kTimeTrackWidth);
  p.Fill(52, 1872, 9, kTrackHeight, p.accent);
  for (int x : {450, 510}) {
    p.Disc(x + 9, 1869 + 9, 9, p.white);
    p.Disc(x + 9, 1869 + 9, 4, p.accent);
  }
  RoundedRectanglePath(p.cr, 412, 1786, 100, 56, 12);
  SetColour(p.cr, p.accent.Lightened(-0.45));
  cairo_fill_preserve(p.cr);
  SetColour(p.cr, p.accent);
  cairo_set_line_width(p.cr, 2);
  cairo_stroke(p.cr);
  // The picture slider: its row with the reset key and track, the pressed reset key, the cap and
  // the three knobs on a transparent ground.
  p.Bar(0, 2010, 800, 81);
  p.Key(0, 2010, 100, kBarHeight, kReset, false);
  p.Track(kSliderTrackX, 2010 + kTrackTop, kSliderTrackWidth);
  p.Key(0, 1928, 100, kBarHeight, kReset, true);
  p.Fill(184, 1962, 4, kTrackHeight, p.accent);
  for (int x : {466, 316, 388}) {
    RoundedRectanglePath(p.cr, x + 4, 1943 + 2, 16, 32, 8);
    SetColour(p.cr, p.white);
    cairo_fill(p.cr);
    p.Fill(x + 10, 1943 + 10, 4, 16, p.accent);
  }
}

void MirrorStrips(const Painter& p) {
  for (const auto& [x, pressed] : {std::pair{0, false}, {184, true}}) {
    p.Key(x, 3628, 80, 240, kClose, pressed);
    p.Key(x, 3868, 80, 240, kApps, pressed);
  }
  for (const auto& [x, pressed] : {std::pair{96, false}, {280, true}}) {
    const char32_t glyphs[] = {kBack, kHome, kMenu};
    for (int k = 0; k < 3; ++k) p.Key(x, 3628 + 160 * k, 80, 160, glyphs[k], pressed);
  }
  // The status strip: the mirror link and the phone, and at 200 the mark of a link that is down.
  p.Bar(0, 4272, 640, 45, false);
  p.Glyph(kBluetooth, 30, 28 + 25, 4272 + 22, p.accent.Lightened(0.4));
  p.Glyph(kPhone, 30, 92 + 25, 4272 + 22, p.accent.Lightened(0.4));
  p.Fill(200, 4272, 50, 43, p.bar);
  p.Glyph(kNone, 30, 200 + 25, 4272 + 22, p.grey);
}

}  // namespace

void PaintOsdBars(cairo_t* cr, ImageParams& params, Colour accent) {
  const Painter painter{cr, params, accent};
  TopBar(painter);
  DvdMenu(painter);
  BottomRows(painter);
  IpodRows(painter);
  IconRows(painter);
  LowerLine(painter);
  MirrorStrips(painter);
}

}  // namespace skingen
