/*
 * Turns pen positions on tab 1's popups and question dialog into ids, and ids into actions. The
 * hit tests answer only while the question is shown (ConfirmDialogState 1) or the popup is open
 * (PopupState 2). Picking a language only stores it as pending and raises the question; OK then
 * runs the change, and cancel puts the configured language back.
 */
#include "setting/general/general_tab1_touch.h"

#include <array>

#include "framework/redraw_thread_slot.h"
#include "setting/button_rects.h"
#include "setting/command_codes.h"
#include "setting/general/calibrate_touch.h"
#include "setting/general/clock_command.h"
#include "setting/general/general_language.h"
#include "setting/general/general_popups.h"
#include "setting/general/general_question.h"
#include "setting/general/general_tab1.h"
#include "setting/general/general_tab1_state.h"
#include "setting/general/general_tabs.h"
#include "setting/general_state.h"

namespace setting {
namespace {

inline constexpr std::uint8_t KEY_STAY_CODE = 0xFF;
// Popup 1's choices, top to bottom: the GeneralCommands code each writes.
inline constexpr std::array<std::uint8_t, 6> REGION_CODES = {0x20, 0x21, 0x22, 0x23, 0x27, 0x2D};

// The right and bottom edges are outside, so two rectangles that share an edge never both claim a
// point.
bool InRect(const PixRect& r, std::int32_t x, std::int32_t y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

void ChooseLanguage(std::uint32_t id) {
  GeneralScreenState& g = General();
  const std::uint8_t language = LanguageOfPopupId(id);
  // Picking the language that is already pending raises no question.
  if (language == 255 || language == Tab1().PendingLanguage) return;
  Tab1().PendingLanguage = language;
  SendKeyCode(KEY_STAY_CODE);
  g.ConfirmDialogState = 1;
}

void RunCalibration() {
  GeneralScreenState& g = General();
  SendKeyCode(KEY_STAY_CODE);
  // The redraw thread is resumed only if the suspend call returned 1, which keeps the two calls
  // paired around the calibration.
  const bool paused = SuspendRedrawThread() == 1;
  CalibrateTouchScreen();
  if (paused) ResumeRedrawThread();
  g.PopupNumber = 0;
  g.ConfirmDialogState = 0;
}

void QuestionOk() {
  switch (General().PopupNumber) {
    case 3: ChangeLanguage(); break;
    case 4: RunCalibration(); break;
    default: break;
  }
}

void QuestionCancel() {
  GeneralScreenState& g = General();
  // Cancelling the language question leaves PopupNumber at 3 and moves the dialog to state 2,
  // while any other question clears both at once.
  if (g.PopupNumber == 3) {
    Tab1().PendingLanguage = static_cast<std::uint8_t>(Screens().ConfigCopy.LanguageIndex);
    g.ConfirmDialogState = 2;
    SendKeyCode(KEY_STAY_CODE);
    Tab1().LanguageOkHeld = 0;
  } else {
    SendKeyCode(KEY_STAY_CODE);
    g.PopupNumber = 0;
    g.ConfirmDialogState = 0;
  }
}

}  // namespace

std::uint32_t QuestionButtonAt(std::int32_t x, std::int32_t y) {
  if (General().ConfirmDialogState != 1) return 0;
  if (InRect(DialogButtonRect(true), x, y)) return ID_QUESTION_OK;
  if (InRect(DialogButtonRect(false), x, y)) return ID_QUESTION_CANCEL;
  return 0;
}

void QuestionPenDown(std::int32_t x, std::int32_t y) {
  TouchState& t = Touch();
  const std::uint32_t id = QuestionButtonAt(x, y);
  if (id == 0) return;
  t.PressedId = id;
  const std::uint8_t popup = General().PopupNumber;
  // Cancel is highlighted under any popup, but OK only under 3 and 4, the two popups for which
  // QuestionOk does something.
  if (id == ID_QUESTION_CANCEL || popup == 3 || popup == 4) t.HighlightId = id;
  if (id == ID_QUESTION_OK && popup == 3) Tab1().LanguageOkHeld = 1;
}

std::uint32_t PopupItemAt(std::int32_t x, std::int32_t y) {
  const GeneralScreenState& g = General();
  if (g.PopupState != 2) return 0;
  const std::uint8_t popup = g.PopupNumber;
  if (popup == 3) {
    // The right column gives ids 15 to 20 and the left one 21 to 26, so the third item is 17 on
    // the right and 23 on the left.
    for (const bool right : {true, false}) {
      for (int k = 0; k < 6; ++k) {
        if (InRect(PopupItemRect(right, k), x, y)) return (right ? ID_POPUP_FIRST : ID_POPUP_FIRST + 6) + static_cast<std::uint32_t>(k);
      }
    }
    return 0;
  }
  if (popup != 1 && popup != 6 && popup != 7) return 0;
  std::uint32_t id = 0;
  const auto& rects = ButtonRects().GeneralRects;
  // Rectangles 14 to 18 give ids 15 to 19 and the first hit wins. For popup 1 on tab 1 the six
  // item rectangles are tested afterwards and take precedence over this result.
  for (std::size_t i = 14; i <= 18 && id == 0; ++i) {
    if (PointInRect(rects[i], x, y)) id = static_cast<std::uint32_t>(i) + 1;
  }
  if (popup == 1 && g.GeneralTab == 1) {
    for (int k = 0; k < 6; ++k) {
      if (InRect(PopupItemRect(true, k), x, y)) return ID_POPUP_FIRST + static_cast<std::uint32_t>(k);
    }
  }
  return id;
}

bool Tab1ButtonAction(std::uint32_t id) {
  GeneralScreenState& g = General();
  if (id == ID_QUESTION_OK) {
    QuestionOk();
    return true;
  }
  if (id == ID_QUESTION_CANCEL) {
    QuestionCancel();
    return true;
  }
  if (id >= ID_ARROW_FIRST && id <= ID_ARROW_LAST) {
    // The date popup takes the arrow ids below 86 and the time popup those from 86 on. An arrow
    // that doesn't belong to the open popup still counts as handled, but does nothing.
    const bool date = g.PopupNumber == 6 && id < 86, time = g.PopupNumber == 7 && id >= 86;
    if (g.GeneralTab == 1 && (date || time)) RunClockArrow(id);
    return true;
  }
  if (id < ID_POPUP_FIRST || id > ID_POPUP_LAST) return false;
  if (g.GeneralTab != 1) return true;
  // The upper bound keeps the index inside the six region codes: id 17 gives index 2 and sends
  // 0x22.
  if (g.PopupNumber == 1 && id <= ID_POPUP_FIRST + 5) {
    SendGeneralCode(REGION_CODES[id - ID_POPUP_FIRST]);
  } else if (g.PopupNumber == 3) {
    ChooseLanguage(id);
  }
  return true;
}

}  // namespace setting
