/*
 * Paints the equaliser from the received values and the screen's own state. The first paint runs
 * Entry, which resets that state and renders the texts; later paints run Repaint, which renders
 * again what has changed. The fixed background is saved as an image and restored in later paints,
 * with the moving parts drawn on top. While the strip has an offset or speed, each paint asks for
 * another.
 */
#include "setting/eq/eq_screen.h"

#include <cmath>
#include <string>

#include "framework/debug_out.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/eq/eq_carousel.h"
#include "setting/eq/eq_screen_state.h"
#include "setting/eq/eq_texts.h"
#include "setting/eq/eq_touch.h"
#include "setting/home_skin.h"
#include "setting/screen_paint.h"
#include "setting/setting_objects.h"
#include "setting/setting_state.h"

namespace setting {
namespace {

constexpr double THUMB_STEP = 4.6;  // pixels per band value
constexpr int ARC_MIDDLE_SHIFT = 118;
constexpr int ARC_RIGHT_SHIFT = 120;
constexpr int MARKER_PITCH = 26;

const EqSectionRecords& Eq() { return Skin().EqSection; }

void Draw(std::uint16_t* buffer, const char16_t* name, int x, int y, std::uint32_t mode = pixbase::kDrawBlend) {
  DD_DrawUiObject(buffer, 0, name, x, y, mode);
}

// The arc of knob position m (0..28) and the ring (29): image n is Name (n mod 6) of FLASH n div 6.
const char16_t* DialImage(int n) { return Eq().Flash[n / 6].Name[n % 6]; }

// The reset must come first, because the render calls below store what they have shown in the same
// state. Knob positions are loaded before RenderFaceTexts, which makes the value texts from them.
void Entry() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  const EqScreenState fresh;
  eq = fresh;
  t.HighlightId = 0;
  t.EqRefresh = 0;
  t.RowOffset = 0;
  t.DragVelocity = 0;
  t.DragCounter = 0;
  for (SharedWord<std::uint32_t>& knob : t.KnobDragging) knob = 0;
  Screens().StaticLayerSaved = 0;
  for (int k = 0; k < EQ_KNOBS; ++k) {
    const SkinIcon& knob = Eq().Button1[3 + k];
    // The touch code measures angles and centre taps from these points, so they come from the same
    // skin record that places the knob on screen.
    eq.m_EqKnobCentreX[k] = knob.x + knob.width / 2;
    eq.m_EqKnobCentreY[k] = knob.y + knob.height / 2;
    eq.m_EqKnobPos[k] = Data().EqData[k].load();
  }
  RenderEqClock();
  RenderEqTitle();
  const std::uint8_t type = Status().EqType;
  eq.m_OldEQType = type;
  // Wrapped so that the strip has a name to rest on even for a type outside 1..8: 0 gives 8 and 9
  // gives 1.
  eq.m_OldMOVEEQType = static_cast<std::uint8_t>(WrapEqType(type));
  RenderTypeNames();
  RenderFaceTexts();
  RenderBandCaptions();
}

void Repaint() {
  EqScreenState& eq = EqScreen();
  TouchState& t = Touch();
  const ScreenData& data = Data();
  if (Status().HourByte != eq.LastHour || Status().Minute != eq.LastMinute) RenderEqClock();
  if (t.EqRefresh) {
    if (EqBandFace()) {
      t.EqRefresh = 0;
      for (int b = 0; b < EQ_BANDS; ++b) {
        if (data.EqData[6 + b] != eq.m_EqBandShown[b]) RenderBandValue(b);
      }
    } else {
      // On the knob face the flag stays set until a paint finds a value that differs, so the knobs
      // keep taking the received data until new values arrive. The comparison must precede the
      // copy, which makes the two equal.
      for (int k = 0; k < EQ_KNOBS; ++k) {
        if (data.EqData[k] != eq.m_EqKnobPos[k]) t.EqRefresh = 0;
        eq.m_EqKnobPos[k] = data.EqData[k].load();
      }
    }
  }
  const std::uint8_t type = Status().EqType;
  if (type != eq.m_OldEQType) {
    eq.m_OldEQType = type;
    if (!EqBandFace()) {
      for (int k = 0; k < EQ_KNOBS; ++k) eq.m_EqKnobPos[k] = data.EqData[k].load();
    }
    // Band values and knob texts share slots 3 to 11, so a new type has to render its face's texts
    // again.
    RenderFaceTexts();
  }
  if (EqBandFace()) {
    for (int b = 0; b < EQ_BANDS; ++b) {
      if (data.EqData[6 + b] != eq.m_EqBandShown[b]) RenderBandValue(b);
    }
  } else {
    for (int k = 0; k < EQ_KNOBS; ++k) {
      // The value text follows m_EqKnobPos, which a drag changes, while the frequency text follows
      // the received data.
      if (eq.m_EqKnobPos[k] != eq.m_EqKnobShown[k]) RenderKnobValue(k, false);
      if (data.EqData[3 + k] != eq.m_EqFreqShown[k]) RenderKnobFrequency(k);
    }
  }
}

void DrawBackground(std::uint16_t* buffer) {
  Bg_DrawUiObject(buffer, Objects().BackgroundBuffer);
  const SkinIcon& generalIcon = Skin().GeneralSection.Icon[0];
  Draw(buffer, generalIcon.Name, 0, 0);
  for (const int icon : {4, 5}) Draw(buffer, Eq().Icon[icon].Name, Eq().Icon[icon].x, Eq().Icon[icon].y);
  for (const int button : {0, 1, 6, 7, 8}) {
    const SkinIcon& record = Eq().Button1[button];
    Draw(buffer, record.Name, record.x, record.y);
  }
}

void DrawKnobFace(std::uint16_t* buffer) {
  const EqScreenState& eq = EqScreen();
  const SkinIcon& body = Eq().Button1[3];
  const SkinIcon& marker = Eq().Icon[3];
  for (int k = 0; k < EQ_KNOBS; ++k) {
    const SkinIcon& place = Eq().Button1[3 + k];
    Draw(buffer, body.Name, place.x, place.y);
    const int choice = Data().EqData[3 + k];
    if (choice >= 1 && choice <= 4) {
      // The marker's own x and y are relative to the knob: choice 3 lies 26 * 2 = 52 pixels right
      // of choice 1.
      Draw(buffer, marker.Name, place.x + marker.x + MARKER_PITCH * (choice - 1), place.y + marker.y, pixbase::kDrawCopy);
    }
  }
  // Only positions 0..28 match, so another value draws neither ring nor arc and cannot index past
  // the dial images. Position 20 takes Name 2 of FLASH 3 and is drawn 120 pixels right of the
  // dial's x.
  for (int m = 0; m <= KNOB_POSITION_MAX; ++m) {
    for (int k = 0; k < EQ_KNOBS; ++k) {
      if (eq.m_EqKnobPos[k] != m) continue;
      const SkinFlash& dial = Eq().Flash[k];
      Draw(buffer, DialImage(KNOB_POSITION_MAX + 1), dial.x, dial.y);
      const int x = m < KNOB_POSITION_MIDDLE ? dial.x : m == KNOB_POSITION_MIDDLE ? dial.x + ARC_MIDDLE_SHIFT : dial.x + ARC_RIGHT_SHIFT;
      Draw(buffer, DialImage(m), x, dial.y);
    }
  }
}

void DrawBandFace(std::uint16_t* buffer) {
  const EqSectionRecords& eq = Eq();
  // The x of ICON 1 is the distance between bands, not a place on the screen; the touch boxes use
  // the same value.
  const int pitch = eq.Icon[1].x;
  for (int b = 0; b < EQ_BANDS; ++b) {
    const int x = eq.Icon[0].x + b * pitch;
    Draw(buffer, eq.Icon[0].Name, x, eq.Icon[0].y);
    const int value = Data().EqData[6 + b];
    // Value 29 puts the thumb at the track image's own y, and value 14 puts it 15 * 4.6 = 69
    // pixels lower.
    Draw(buffer, eq.Icon[1].Name, x, eq.Icon[0].y + static_cast<int>(std::lround((29 - value) * THUMB_STEP)));
    Draw(buffer, eq.Flag[3].Name0, eq.Flag[3].x + b * pitch, eq.Flag[3].y);
    Draw(buffer, eq.Flag[4].Name0, eq.Flag[4].x + b * pitch, eq.Flag[4].y);
  }
  Draw(buffer, eq.Icon[2].Name, eq.Icon[2].x, eq.Icon[2].y);
}

void DrawPressedLook(std::uint16_t* buffer) {
  TouchState& t = Touch();
  const std::uint32_t id = t.HighlightId;
  if (id >= 1 && id <= 3) {
    const SkinIcon& place = Skin().GeneralSection.Button1[id - 1];
    Draw(buffer, Skin().GeneralSection.Flash[0].Name[id - 1], place.x, place.y);
  } else if (id >= EQ_ID_NEXT_TYPE && id <= EQ_ID_HOLD) {
    const SkinIcon& place = Eq().Button1[id - 1];
    Draw(buffer, Eq().Flag[id - EQ_ID_NEXT_TYPE].Name1, place.x, place.y);
  } else if (IsBandArrow(id)) {
    const bool above = id < EQ_ID_ARROW_DOWN;
    const int band = static_cast<int>(id - (above ? EQ_ID_ARROW_UP : EQ_ID_ARROW_DOWN));
    const SkinFlag& arrow = Eq().Flag[above ? 3 : 4];
    Draw(buffer, arrow.Name1, arrow.x + band * Eq().Icon[1].x, arrow.y);
    // A held arrow sends one command per paint, so the repeat runs at the pace of the redraws.
    if (t.EqHoldRepeat) WriteArrowCommand(id);
  } else {
    t.HighlightId = 0;
  }
  // Cleared only after drawing, so a tap that has already been released still shows its pressed
  // look for one paint.
  if (!t.PenIsDown) t.HighlightId = 0;
}

void DrawTitleTexts(std::uint16_t* buffer) {
  const SkinText& clock = Eq().Text[0];
  // This record only places the clock; RenderEqClock makes the texture from the general section's
  // record.
  DD_DrawTexture(buffer, {clock.x, clock.y - 6, clock.x + 100, clock.y - 6 + clock.FontSize}, pixbase::kPlaceAtCorner, EQ_CLOCK_SLOT);
  const SkinText& title = Eq().Text[1];
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 100, title.y - 6 + title.FontSize + 28}, pixbase::kPlaceAtCorner,
                 EQ_TITLE_SLOT);
}

void DrawLabels(std::uint16_t* buffer) {
  const EqSectionRecords& eq = Eq();
  if (!EqBandFace()) {
    for (int k = 0; k < EQ_KNOBS; ++k) {
      const int left = eq.Button1[3 + k].x + 6;
      const int right = left + eq.Button1[3].width;
      const int valueTop = eq.Text[2 + k].y - 6;
      DD_DrawTexture(buffer, {left, valueTop, right, valueTop + eq.Text[3].FontSize + 28}, pixbase::kPlaceCentred,
                     EQ_KNOB_VALUE_SLOT + k);
      const SkinText& caption = eq.Text[16 + k];
      DD_DrawTexture(buffer, {left, caption.y - 6, right, caption.y - 6 + caption.FontSize + 28}, pixbase::kPlaceCentred,
                     EQ_KNOB_CAPTION_SLOT + k);
      DD_DrawTexture(buffer, {left, eq.Text[19].x - 6, right, eq.Text[19].y}, pixbase::kPlaceCentred, EQ_FREQUENCY_SLOT + k);
    }
    return;
  }
  const int pitch = eq.Icon[1].x;
  const SkinText& values = eq.Text[5];
  const SkinText& captions = eq.Text[14];
  for (int b = 0; b < EQ_BANDS; ++b) {
    const int x0 = values.x + b * pitch;
    DD_DrawTexture(buffer, {x0 + 6, values.y + 1, x0 + 106, values.y + 1 + values.FontSize}, pixbase::kPlaceAtCorner,
                   EQ_BAND_VALUE_SLOT + b);
    // Bands 0 and 6..9 have two-character captions (63, 1K, 2K, 4K, 8K), which are moved 6 pixels
    // right; the three-character ones are not.
    const int d = (b == 0 || (b >= 6 && b <= 9)) ? 6 : 0;
    DD_DrawTexture(buffer, {x0 + d, captions.y - 4, x0 + d + 100, captions.y - 4 + captions.FontSize}, pixbase::kPlaceAtCorner,
                   EQ_BAND_CAPTION_SLOT + b);
  }
  const SkinText& face = eq.Text[15];
  DD_DrawTexture(buffer, {face.x + 3, face.y + 2, face.x + 103, face.y + 2 + face.FontSize}, pixbase::kPlaceAtCorner,
                 EQ_BAND_FACE_CAPTION_SLOT);
}

}  // namespace

void DrawEqScreen() {
  const ScreenPaint paint = BeginScreenPaint(SCREEN_EQ);
  std::uint16_t* buffer = paint.buffer;
  ScreenState& s = Screens();
  if (paint.firstPaint) {
    Entry();
  } else {
    Repaint();
    if (s.StaticLayerSaved) DD_RestoreScreenImage(buffer);
  }
  if (!s.StaticLayerSaved) {
    DrawBackground(buffer);
    // The save happens before the face and texts are drawn, so the image holds only the fixed
    // parts. Until FirstPaintDone is set, each paint draws the background afresh.
    if (s.FirstPaintDone) {
      DD_SaveScreenImage(buffer);
      s.StaticLayerSaved = 1;
    }
  }
  if (EqBandFace()) {
    DrawBandFace(buffer);
  } else {
    DrawKnobFace(buffer);
  }
  // The pressed images cover the normal ones, so this has to follow the background and the face.
  DrawPressedLook(buffer);
  DrawTitleTexts(buffer);
  RunCarousel(buffer);
  DrawLabels(buffer);
  const EqScreenState& eq = EqScreen();
  DebugOut(u"m_OldMOVEEQType == " + DebugNumber(eq.m_OldMOVEEQType) + u" m_OldEQType==" + DebugNumber(eq.m_OldEQType) +
           u"\r\n");
  EndScreenPaint(paint);
  // Keeps the paints coming until the strip rests, including a walk that AgreementStep has only
  // just started.
  if (!CarouselAtRest()) s.RedrawFlag = 1;
}

}  // namespace setting
