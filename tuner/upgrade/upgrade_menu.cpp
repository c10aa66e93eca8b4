/*
 * Paints the upgrade menu and answers its touches, with the upgrade state shared by both sides. A
 * paint draws the pictures for the state it finds, renders texts, then looks at the card, which
 * may light rows or change the state, and last draws the texts for the state that results. On the
 * touch side, pen down notes a button, the release names the one under the pen, and the action
 * changes the state or sends a command. Actions paint nothing themselves; the release asks for the
 * redraw that shows them.
 */
#include "tuner/upgrade/upgrade_menu.h"

#include <array>

#include "framework/comm_link.h"
#include "framework/comm_map_layout.h"
#include "framework/skin_text_texture.h"
#include "platform/fs/upgrade_images.h"
#include "platform/kernel/event.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/launcher_channel.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"
#include "tuner/command_tables.h"
#include "tuner/pen_state.h"
#include "tuner/radio_skin.h"
#include "tuner/skin_draw.h"
#include "tuner/tuner_screens.h"
#include "tuner/tuner_start.h"
#include "tuner/upgrade/upgrade_state.h"

namespace tuner {
namespace {

constexpr std::uint32_t BUTTON_BACK = 2;
constexpr std::uint32_t BUTTON_YES = 20;
constexpr std::uint32_t BUTTON_NO = 21;
constexpr std::uint16_t LAUNCHER_LEAVE_UPGRADE = 0x2FD;
// Equals the step between the rows' TextY values. The pressed picture moves by this pitch while
// the texts use TextY, so both must change together.
constexpr int ROW_PITCH = 80;
constexpr int QUESTION_WIDTH_PERCENT = 80;

// Slots 2 to 4 have two uses: the three row names in the list, and the question, Yes and No while
// confirming. A fourth row would run into SLOT_ENTER.
constexpr int SLOT_TITLE = 1, SLOT_QUESTION = 2, SLOT_YES = 3, SLOT_NO = 4, SLOT_ENTER = 5;
constexpr int TEXT_ROWS = 6, TEXT_TITLE = 52;  // of section 1
constexpr int COLOUR_0 = 0, COLOUR_1 = 1;

// One row of the menu: its image, its button id, its bit in UpgradeFound and its texts.
struct MenuRow {
  fs::UpgradeImage Image;
  std::uint8_t Target;
  std::uint8_t FoundBit;
  std::uint8_t ConfirmState;
  const char16_t* Name;
  const char16_t* Question;
  int TextY;  // of its name and "Enter"
};
// The order is fixed: MenuAction takes an id minus TARGET_MCU as the index, and ScanRowButtons
// takes rectangle 6 as row 0.
constexpr std::array<MenuRow, 3> ROWS = {{
    {fs::UpgradeImage::Mcu, TARGET_MCU, FOUND_MCU, MENU_CONFIRM_MCU, u"MCU", u"Do you want to Upgrade MCU ?", 102},
    {fs::UpgradeImage::Application, TARGET_APPLICATION, FOUND_APPLICATION, MENU_CONFIRM_APPLICATION, u"ARM",
     u"Do you want to Upgrade ARM ?", 182},
    {fs::UpgradeImage::Bluetooth, TARGET_BLUETOOTH, FOUND_BLUETOOTH, MENU_CONFIRM_BLUETOOTH, u"Bluetooth",
     u"Do you want to Upgrade Bluetooth ?", 262},
}};

// Relies on the three confirm states having consecutive values, MCU first and Bluetooth last.
bool Confirming(std::uint8_t state) { return state >= MENU_CONFIRM_MCU && state <= MENU_CONFIRM_BLUETOOTH; }

const SkinFlash& ConfirmPlace() { return SkinSectionOf(2).Flashes[9]; }
// With the flash at 200, 95 this spans 211 to 391 across and 315 to 375 down, so its middle is
// 301, 345.
ButtonRect YesArea() {
  const SkinFlash& f = ConfirmPlace();
  return {f.x + 11, f.y + 220, f.x + 191, f.y + 280};
}
ButtonRect NoArea() {
  const SkinFlash& f = ConfirmPlace();
  return {f.x + 195, f.y + 220, f.x + 375, f.y + 280};
}

const SkinText& RowText() { return SkinSectionOf(1).Texts[TEXT_ROWS]; }
const SkinText& TitleText() { return SkinSectionOf(1).Texts[TEXT_TITLE]; }

// Runs before ScanCard, so it renders all row names unlit, and ScanCard renders those found again
// in colour 1. While confirming, the question, Yes and No are left to ScanCard, which makes them
// only if the image still opens.
void RenderTexts(std::uint8_t state, std::uint8_t target) {
  if (Confirming(state)) {
    const MenuRow* chosen = nullptr;
    for (const MenuRow& row : ROWS) {
      if (row.Target == target) chosen = &row;
    }
    CreateTextTexture(TitleText(), chosen ? chosen->Name : u"   ", COLOUR_1, SLOT_TITLE);
  } else {
    CreateTextTexture(TitleText(), u"Upgrade", COLOUR_1, SLOT_TITLE);
    for (std::size_t i = 0; i < ROWS.size(); ++i) {
      CreateTextTexture(RowText(), ROWS[i].Name, COLOUR_0, SLOT_QUESTION + static_cast<int>(i));
    }
  }
  CreateTextTexture(RowText(), u"Enter", COLOUR_1, SLOT_ENTER);
}

// Goes by HighlightButton, which is cleared only once it has been drawn with the pen up. A press
// released before the paint can therefore still show once, provided the state it belongs to has
// not changed.
void DrawPressedLook(std::uint16_t* buffer, std::uint8_t state) {
  PenState& pen = Pen();
  const std::uint32_t pressed = pen.HighlightButton;
  const SkinFlash& place = ConfirmPlace();
  if (pressed == BUTTON_BACK) {
    DrawFlag(buffer, SkinSectionOf(2).Flags[1], 1, DRAW_BLENDED);
  } else if (pressed >= TARGET_MCU && pressed <= TARGET_BLUETOOTH && !Confirming(state)) {
    const SkinIcon& row = SkinSectionOf(3).Buttons1[6];
    // The picture of the first row serves all three, moved down by 0, 80 or 160 pixels.
    DrawImageAt(buffer, row.Name, row.x, row.y + static_cast<int>(pressed - TARGET_MCU) * ROW_PITCH, DRAW_BLENDED);
  } else if ((pressed == BUTTON_YES || pressed == BUTTON_NO) && Confirming(state)) {
    const int x = pressed == BUTTON_YES ? place.x + 11 : place.x + 195;
    DrawFlashImage(buffer, place, 1, x, place.y + 220, DRAW_BLENDED);
  } else {
    return;
  }
  if (!pen.PenIsDown) pen.HighlightButton = BUTTON_NONE;
}

// Looks at each folder as the transfers do, and follows the card: the rows found, the state and
// the texts of what was found.
void ScanCard() {
  UpgradeState& upgrade = Upgrade();
  for (const MenuRow& row : ROWS) {
    fs::ReadOnlyFile file;
    // The images are opened anew at each paint, so a card put in or taken out shows at the next
    // paint without any message about it.
    if (!fs::OpenUpgradeImage(row.Image, file)) {
      upgrade.UpgradeFound = static_cast<std::uint8_t>(upgrade.UpgradeFound & ~row.FoundBit);
      continue;
    }
    upgrade.UpgradeFound = static_cast<std::uint8_t>(upgrade.UpgradeFound | row.FoundBit);
    // Comes before the test for MENU_LIST so that the first image found lights its name in this
    // same paint. An open question is not MENU_NOTHING_FOUND and so is kept.
    if (upgrade.UpgradeMenuState == MENU_NOTHING_FOUND) upgrade.UpgradeMenuState = MENU_LIST;
    const int slot = SLOT_QUESTION + static_cast<int>(&row - ROWS.data());
    if (upgrade.UpgradeMenuState == MENU_LIST) {
      CreateTextTexture(RowText(), row.Name, COLOUR_1, slot);
    } else if (upgrade.UpgradeMenuState == row.ConfirmState) {
      if (row.Target == TARGET_BLUETOOTH) {
        CreateTextTextureWidth(RowText(), row.Question, COLOUR_1, SLOT_QUESTION, QUESTION_WIDTH_PERCENT);
      } else {
        CreateTextTexture(RowText(), row.Question, COLOUR_1, SLOT_QUESTION);
      }
      CreateTextTexture(RowText(), u"Yes", COLOUR_1, SLOT_YES);
      CreateTextTexture(RowText(), u"No", COLOUR_1, SLOT_NO);
    }
  }
  // Ends the list or an open question once no row has an image.
  if (upgrade.UpgradeFound == 0) upgrade.UpgradeMenuState = MENU_NOTHING_FOUND;
}

// Reads the state after ScanCard, not the copy RenderTexts was given. On a first paint with an
// image, the names were rendered under MENU_NOTHING_FOUND, yet "Enter" already appears because the
// found bit is set by now.
void DrawTexts(std::uint16_t* buffer) {
  const UpgradeState& upgrade = Upgrade();
  const SkinText& title = SkinSectionOf(2).Texts[1];
  DD_DrawTexture(buffer, {title.x, title.y - 6, title.x + 220, title.y - 6 + title.FontSize}, 0, SLOT_TITLE);
  if (Confirming(upgrade.UpgradeMenuState)) {
    const SkinFlash& f = ConfirmPlace();
    DD_DrawTexture(buffer, {f.x + 6, f.y, f.x + 392, f.y + 220}, 1, SLOT_QUESTION);
    DD_DrawTexture(buffer, {f.x, f.y + 220, f.x + 180, f.y + 288}, 1, SLOT_YES);
    DD_DrawTexture(buffer, {f.x + 195, f.y + 220, f.x + 375, f.y + 288}, 1, SLOT_NO);
    return;
  }
  const SkinText& rows = SkinSectionOf(3).Texts[4];
  const int x = rows.x, fontSize = RowText().FontSize;
  for (std::size_t i = 0; i < ROWS.size(); ++i) {
    const int y = ROWS[i].TextY;
    DD_DrawTexture(buffer, {x, y, x + 200, fontSize + y + 8}, 0, SLOT_QUESTION + static_cast<int>(i));
    // One "Enter" texture serves the three rows; the found bit decides where it is drawn.
    if (upgrade.UpgradeFound & ROWS[i].FoundBit) {
      DD_DrawTexture(buffer, {x + 476, y, x + 676, rows.FontSize + y}, 0, SLOT_ENTER);
    }
  }
}

void Press(std::uint32_t id) {
  Pen().PressedButton = id;
  Pen().HighlightButton = id;
}

// R3[0..8] at pen down (`pressable`: the state and UpgradeFound allow the row) and at release.
std::uint32_t ScanRowButtons(PenPoint point, bool atPenDown) {
  const UpgradeState& upgrade = Upgrade();
  const auto rects = ButtonRectsOf(3);
  std::uint32_t hit = BUTTON_NONE;
  for (std::size_t i = 0; i <= 8 && i < rects.size(); ++i) {
    if (!rects[i].Contains(point.x, point.y)) continue;
    // These rectangles have no action on this screen, so a touch in one ends the search; 1 is Back
    // and 6 to 8 are the rows.
    if (i == 0 || (i >= 2 && i <= 5)) break;
    if (i == 1) {
      hit = BUTTON_BACK;
    } else {
      const MenuRow& row = ROWS[i - 6];
      const bool pressable = upgrade.UpgradeMenuState == MENU_LIST && (upgrade.UpgradeFound & row.FoundBit) != 0;
      // An unlit row cannot be pressed. At release only the place counts, so the state is not
      // asked again.
      if (atPenDown && !pressable) break;
      hit = row.Target;
    }
    if (atPenDown) Press(hit);
  }
  return hit;
}

// While a question is open only Yes and No are tested, so a pen down on Back or on a row picks
// nothing.
void MenuHitTest() {
  const PenPoint point = PenPointNow();
  if (!Confirming(Upgrade().UpgradeMenuState)) {
    ScanRowButtons(point, true);
    return;
  }
  if (YesArea().Contains(point.x, point.y)) Press(BUTTON_YES);
  if (NoArea().Contains(point.x, point.y)) {
    Press(BUTTON_NO);
    Pen().HitTestEnded = 1;  // No is a local action: no [08 FE] for a press while muted
  }
}

// The question's areas are tested after the rows, so Yes or No wins where it lies over a row.
std::uint32_t MenuReleaseHit() {
  const PenPoint point = PenPointNow();
  std::uint32_t hit = ScanRowButtons(point, false);
  if (Confirming(Upgrade().UpgradeMenuState)) {
    if (YesArea().Contains(point.x, point.y)) hit = BUTTON_YES;
    if (NoArea().Contains(point.x, point.y)) hit = BUTTON_NO;
  }
  // The pressed look ends with the pen, and an action shows at once.
  Screens().RedrawFlag = 1;
  return hit;
}

// The command must be in place before the event is set, since the event is what makes the launcher
// take it. Without an event handle the command is still written.
void LeaveUpgradeMode() {
  LauncherCommand command{};
  command.Code = LAUNCHER_LEAVE_UPGRADE;
  DD_AppSendToCRV(&command);
  if (const kernel::Handle save = Started().SysSaveEvent; save != kernel::kNoHandle) kernel::SetEvent(save);
}

void MenuAction(std::uint32_t id) {
  UpgradeState& upgrade = Upgrade();
  switch (id) {
    case BUTTON_BACK:
      upgrade.UpgradeMenuState = MENU_NOTHING_FOUND;
      LeaveUpgradeMode();
      SendCommand08(CMD08_INSIDE_TUNER);
      return;
    case TARGET_MCU:
    case TARGET_APPLICATION:
    case TARGET_BLUETOOTH:
      // Only state and target change here; the next paint's scan renders the question.
      upgrade.UpgradeMenuState = ROWS[id - TARGET_MCU].ConfirmState;
      upgrade.UpgradeTarget = static_cast<std::uint8_t>(id);
      SendCommand08(CMD08_INSIDE_TUNER);
      return;
    case BUTTON_YES: {
      static constexpr std::uint8_t START_MCU[] = {0x69, 0x02};
      static constexpr std::uint8_t START_APPLICATION[] = {0x6A, 0x00};
      static constexpr std::uint8_t START_BLUETOOTH[] = {0xF1, 0x00};
      // The state, not UpgradeTarget, selects the image, and outside a question nothing is sent.
      // The state itself stays as it is.
      switch (upgrade.UpgradeMenuState) {
        case MENU_CONFIRM_MCU: WriteMcuCommand(START_MCU); break;
        case MENU_CONFIRM_APPLICATION: WriteMcuCommand(START_APPLICATION); break;
        case MENU_CONFIRM_BLUETOOTH: WriteMcuCommand(START_BLUETOOTH); break;
        default: break;
      }
      return;
    }
    case BUTTON_NO:
      // The same values a first paint sets, so the next scan finds the images again and returns to
      // the list.
      upgrade.UpgradeFound = 0;
      upgrade.UpgradeTarget = TARGET_NONE;
      upgrade.UpgradeMenuState = MENU_NOTHING_FOUND;
      SendCommand08(CMD08_INSIDE_TUNER);
      return;
    default:
      return;
  }
}

}  // namespace

const ScreenTouch UPGRADE_MENU_TOUCH = {MenuHitTest, MenuReleaseHit, MenuAction};

void DrawUpgradeMenu() {
  ScreenState& screens = Screens();
  UpgradeState& upgrade = Upgrade();
  // Releasing the textures means that each paint has to make its texts again, even those that did
  // not change.
  DD_ReleaseAllTexture();
  const bool first = screens.PaintedScreen != SCREEN_UPGRADE_MENU;
  if (first) {
    screens.PaintedScreen = SCREEN_UPGRADE_MENU;
    screens.FirstPaintDone = 0;
  }
  // FirstPaintDone at 0 restarts the menu even if this screen was the last one painted; an open
  // question is dropped and the card decides anew.
  if (first || screens.FirstPaintDone == 0) {
    upgrade.UpgradeMenuState = MENU_NOTHING_FOUND;
    upgrade.UpgradeFound = 0;
    upgrade.UpgradeTarget = TARGET_NONE;
  }
  const RadioSection& s1 = SkinSectionOf(1);
  const RadioSection& s2 = SkinSectionOf(2);
  const RadioSection& s3 = SkinSectionOf(3);
  std::uint16_t* buffer = DD_GetBufferAddr();
  Bg_DrawUiObject(buffer, Started().BackgroundBuffer);
  // Taken before the scan, so pictures and first texts agree with each other even if the scan then
  // ends the question; the pictures follow at the next paint.
  const std::uint8_t state = upgrade.UpgradeMenuState;
  if (!Confirming(state)) DrawIcon(buffer, s3.Icons[1], DRAW_BLENDED);
  DrawImageAt(buffer, s1.Icons[0].Name, 0, 0, DRAW_BLENDED);
  if (Confirming(state)) {
    const SkinFlash& place = ConfirmPlace();
    DrawFlashImage(buffer, s2.Flashes[8], 5, place.x, place.y, DRAW_BLENDED);
    DrawFlashImage(buffer, place, 0, place.x + 11, place.y + 220, DRAW_BLENDED);
    DrawFlashImage(buffer, place, 0, place.x + 195, place.y + 220, DRAW_BLENDED);
  } else {
    DrawFlag(buffer, s1.Flags[1], 0, DRAW_BLENDED);
    DrawIcon(buffer, s1.Icons[20], DRAW_BLENDED);
    const SkinIcon& rule = s3.Icons[2];
    // The y of ICON 1 doubles as the spacing: the four rules stand at rule.y plus 0, 1, 2 and 3
    // times that value.
    for (int i = 0; i < 4; ++i) DrawImageAt(buffer, rule.Name, rule.x, rule.y + i * s3.Icons[1].y, DRAW_BLENDED);
  }
  RenderTexts(state, upgrade.UpgradeTarget);
  DrawPressedLook(buffer, state);
  // Has to follow RenderTexts, which would otherwise overwrite the lit names with unlit ones, and
  // precede DrawTexts, which needs the new found bits.
  ScanCard();
  DrawTexts(buffer);
  screens.FirstPaintDone = 1;
  DD_ReleaseBuffer();
  DD_Show();
}

}  // namespace tuner
