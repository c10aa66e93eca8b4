/*
 * Animates an armed alert by one lift value per paint and draws the popup box. RunAlert goes from
 * waiting to rising to falling by the clock and by AlertTick, AlertRunning and AlertFalling, while
 * AlertStep counts along the current lift row. It saves the icon's pixels before drawing and lays
 * them back afterwards, which is why the bubble seems to come from behind the icon. All of this
 * state outlives the paint in MainMenu(), so ClearAlert resets it together; a leftover step would
 * start the next alert in the middle of a row.
 */
#include "setting/main_menu/main_menu_alert.h"

#include "framework/skin_text_texture.h"
#include "platform/kernel/clock.h"
#include "platform/pixbase/backup.h"
#include "platform/pixbase/draw_image.h"
#include "platform/pixbase/draw_modes.h"
#include "platform/pixbase/text_placement.h"
#include "platform/pixbase/text_texture.h"
#include "setting/home_skin.h"
#include "setting/main_menu/main_menu_actions.h"
#include "setting/main_menu/main_menu_icons.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

// Rising rows start at 0 and falling rows must end at 0, because a lift of 0 while falling is what
// ends the alert.
constexpr int DOCK_RISING[] = {0, 25, 40, 45, 50};
constexpr int DOCK_FALLING[] = {45, 35, 25, 0};
constexpr int UPPER_RISING[] = {0, 35, 50, 65, 70, 80};
constexpr int UPPER_FALLING[] = {70, 50, 35, 0};
constexpr int BOTTOM_RISING[] = {0, 25, 35, 40, 45, 50};
constexpr int BOTTOM_FALLING[] = {45, 35, 25, 0};

inline constexpr std::uint32_t FIRST_BOTTOM_ROW_ID = 20;
// These slots follow the label slots 1..14, so the popup's texts do not replace an icon label.
inline constexpr int POPUP_MESSAGE_SLOT = 15;
inline constexpr int POPUP_TITLE_SLOT = 16;

// The next value of a row: one step per paint, then the last value stays.
int NextLift(std::span<const int> row) {
  MainMenuState& m = MainMenu();
  std::uint32_t step = m.AlertStep;
  // The dock's rising row gives 0, 25, 40, 45, 50 and then 50 again on each further paint, as step
  // 5 is held at 4.
  if (step >= row.size()) step = static_cast<std::uint32_t>(row.size() - 1);
  m.AlertStep = step + 1;
  return row[step];
}

}  // namespace

AlertRows AlertRowsOf(std::uint32_t id) {
  if (id < ID_PANEL_FIRST) return {DOCK_RISING, DOCK_FALLING, false};
  if (id < FIRST_BOTTOM_ROW_ID) return {UPPER_RISING, UPPER_FALLING, true};
  return {BOTTOM_RISING, BOTTOM_FALLING, false};
}

void ClearAlert() {
  MainMenuState& m = MainMenu();
  m.AlertId = 0;
  m.AlertTick = 0;
  m.AlertRunning = 0;
  m.AlertLift = 0;
  m.AlertPopup = 0;
  m.AlertStep = 0;
  m.AlertFalling = 0;
}

void RunAlert(std::uint16_t* buffer) {
  MainMenuState& m = MainMenu();
  const std::uint32_t id = m.AlertId;
  if (id == 0) return;
  const SlotPoint slot = SlotOfId(id);
  const std::uint8_t type = TypeAtId(id);
  const std::uint32_t now = kernel::TickCount();
  ScreenState& s = Screens();
  // Each exit after the save goes through here. Without the redraw request no further paint would
  // be asked for, and a waiting alert would stand still.
  const auto putBack = [&] {
    DD_DrawBackupImg(buffer, 0);
    s.RedrawFlag = 1;
  };
  DD_SaveBackupImg(buffer, {slot.x + 10, slot.y + 10, 80, 66}, 0);

  // First paint of a type-4 alert: the tap's tick moves to AlertWaitTick, and AlertTick 0 then
  // means that the alert is still waiting and draws nothing.
  if (m.AlertTick != 0 && type == 4 && m.AlertRunning == 0) {
    m.AlertWaitTick = m.AlertTick.load();
    m.AlertTick = 0;
    putBack();
    return;
  }
  if (m.AlertRunning == 0) {
    if (type == 4 && now - m.AlertWaitTick > ALERT_WAIT_MS) {
      // The flag is read again after the wait. If it is still set, the rise is timed from now, not
      // from the tap; if not, the alert is dropped unseen.
      if (Status().Flags26 & 0x04) {
        m.AlertTick = now;
        m.AlertRunning = 1;
      } else {
        ClearAlert();
        putBack();
        return;
      }
    } else if (m.AlertTick != 0) {
      m.AlertRunning = 1;
    }
  }
  if (m.AlertTick == 0) {
    putBack();
    return;
  }

  const AlertRows rows = AlertRowsOf(id);
  // Unsigned subtraction stays right when the tick count wraps: now 5 and AlertTick 0xFFFFFFFB
  // give 10.
  const std::uint32_t since = now - m.AlertTick;
  bool drawn = false;
  if (since < ALERT_RISE_MS) {
    m.AlertLift = NextLift(rows.rising);
    drawn = true;
  } else if (since > ALERT_RISE_MS) {
    // Done once, on the first falling paint. AlertStep still stands near the end of the rising
    // row; without the reset the dock's falling row could begin at its last value, 0, and end the
    // alert at once.
    if (m.AlertFalling == 0) {
      m.AlertFalling = 1;
      m.AlertStep = 0;
    }
    m.AlertLift = NextLift(rows.falling);
    drawn = true;
  }
  if (drawn) {
    const HomeSectionRecords& home = Skin().HomeSection;
    const int lift = m.AlertLift;
    if ((Status().FeatureByte & FEATURE_TABLE_A) && type == PHONE_LINK_ICON) {
      // Only a request: DrawOpenPanel draws the box after RunAlert has returned. The lift row runs
      // on unseen and ends the popup too.
      m.AlertPopup = 1;
    } else if (rows.dropping) {
      DD_DrawUiObject(buffer, 0, home.Icon[9].Name, slot.x + 10, slot.y + lift, pixbase::kDrawBlend);
      DD_DrawUiObject(buffer, 0, home.Icon[10].Name, slot.x + 35, slot.y + lift + 22, pixbase::kDrawBlend);
    } else {
      const int tail = m.AlertFalling ? 10 : 15;
      DD_DrawUiObject(buffer, 0, home.Icon[8].Name, slot.x + 10, slot.y - lift, pixbase::kDrawBlend);
      DD_DrawUiObject(buffer, 0, home.Icon[10].Name, slot.x + 35, slot.y - lift + tail, pixbase::kDrawBlend);
    }
    // The rising row's first 0 does not end the alert, since AlertFalling is still 0 then. The
    // redraw asked for below brings a paint without the bubble.
    if (m.AlertFalling && lift == 0) ClearAlert();
  }
  putBack();
}

void DrawMainMenuPopup(std::uint16_t* buffer) {
  const SkinFlash& box = Skin().GeneralSection.Flash[2];
  const HomeSectionRecords& home = Skin().HomeSection;
  const std::int32_t bx = box.x;
  const std::int32_t by = box.y;
  DD_DrawUiObject(buffer, 0, box.Name[0], bx, by, pixbase::kDrawBlend);
  DD_DrawUiObject(buffer, 0, home.Flash[3].Name[3], bx + 143, by + home.Icon[12].y, pixbase::kDrawBlend);
  // The texts are made anew on each paint of the popup, so both slots are released first.
  DD_ReleaseTexture(POPUP_MESSAGE_SLOT);
  DD_ReleaseTexture(POPUP_TITLE_SLOT);
  CreateTextTexture(home.Text[19], nullptr, 1, POPUP_TITLE_SLOT);
  CreateTextTexture(home.Text[17], nullptr, 1, POPUP_MESSAGE_SLOT);
  DD_DrawTexture(buffer, {bx, by + 150, bx + 386, by + 230}, pixbase::kPlaceCentred, POPUP_MESSAGE_SLOT);
  DD_DrawTexture(buffer, {bx, by, bx + 386, by + 80}, pixbase::kPlaceCentred, POPUP_TITLE_SLOT);
}

}  // namespace setting
