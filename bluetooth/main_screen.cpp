/*
 * DrawMainScreen runs three stages over the shared BtState: the opening steps settle the call
 * state, one paint follows, and the closing steps tidy the input buffers. ScreenDrawn chooses the
 * paint: at 0 the pages are reset and the view is faded in, otherwise the view and its overlays
 * are drawn into the drawing buffer and shown. ClosingSteps sets ScreenDrawn, so a first paint
 * happens again only after something has put it back to 0.
 */
#include "bluetooth/main_screen.h"

#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/clock_text.h"
#include "bluetooth/command_table.h"
#include "bluetooth/init_app.h"
#include "bluetooth/main_views.h"
#include "bluetooth/module/module_port.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/phone/favourites_file.h"
#include "bluetooth/screen_draw.h"
#include "framework/screen_fade.h"
#include "platform/pixbase/background.h"
#include "platform/pixbase/screen_image.h"
#include "platform/pixbase/surfaces.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

constexpr std::uint8_t SOURCE_PHONE_CALL = 8;
constexpr std::uint8_t STATUS_AUDIO_ON_PHONE = 0x08;  // McuStatusFlags bit 3
constexpr std::uint8_t HF_FAVOURITES = 0x21;
constexpr std::uint8_t HF_PHONEBOOK = 0x41;
constexpr std::int32_t PHONEBOOK_NEXT_PAGE_OFFSET = 50;

void OpeningSteps() {
  BtState& bt = Bt();
  StatusBlock& status = bt.Status;
  PageState& pages = bt.Pages;
  // The source is still the phone call although the link is up and no call is running, so the end
  // of the call is reported again. This repeats with each paint until the source or the state
  // changes.
  if (status.McuBytes[MCU_SOURCE_TYPE] == SOURCE_PHONE_CALL && (status.HfState & 1) != 0 &&
      (status.CallState == CallIdle || status.CallState == CallEnded)) {
    SendGroup20(CMD_CALL_ENDS);
  }
  if (status.CallState == CallIdle) {
    if (bt.Links.CallClockArmed) {
      bt.Links.CallClockArmed = 0;
      status.CallMinutes = 0;
      status.CallSeconds = 0;
      KillBtTimer(TIMER_CALL_CLOCK);
    }
    if (bt.HangupNoticeArmed) {
      bt.HangupNoticeArmed = 0;
      KillBtTimer(TIMER_HANGUP_REPEAT);
      KillBtTimer(TIMER_HANGUP_NOTICE);
    }
  } else {
    // Copied on each paint while a call is not idle. BackToIdle clears CallerName, but the copy
    // keeps the last call's name.
    std::memcpy(pages.CallerNameCopy, status.CallerName, sizeof pages.CallerNameCopy);
    std::memcpy(pages.DialNumberCopy, status.DialNumber, sizeof pages.DialNumberCopy);
  }
  // The audio goes to the phone once for each stretch of an active call with the microcontroller's
  // bit: "ft" toggles the audio, so sending it on every paint would move it back and forth.
  if (status.CallState == CallActive && (status.McuStatusFlags & STATUS_AUDIO_ON_PHONE) != 0) {
    if (pages.AudioTransferSent == 0) {
      pages.AudioTransferSent = 1;
      SendGroup20(CMD_AUDIO_TO_PHONE);
      SendModuleCommand("ft\r\n");
    }
  } else {
    pages.AudioTransferSent = 0;
  }
  if (!MusicAnimationOption()) {
    bt.MusicIdleTimerStarted = 0;
    pages.MusicIdle = 0;
  }
}

void ChooseFirstPage() {
  BtState& bt = Bt();
  PageState& pages = bt.Pages;
  const PhonebookBuffers& book = bt.Phonebook;
  // The whole byte is compared, not single bits: 0x21 and 0x41 both include link bit 0, and a
  // value with bit 1 added, such as 0x23, opens the dial page.
  switch (bt.Status.HfState) {
    case HF_FAVOURITES:
      bt.PhonePage = FavouritesPage;
      LoadFavourites();
      break;
    case HF_PHONEBOOK:
      pages.LetterCase = 0;
      bt.PhonePage = PhonebookPage;
      // The offset is used only when pages are ready and more follow: page index 1 of 3 gives 50,
      // index 3 of 3 gives 0.
      pages.ListScrollOffset = book.PhonebookState == PhonebookPagesReady && book.PhonebookPages > book.PhonebookPageIndex
                                   ? PHONEBOOK_NEXT_PAGE_OFFSET
                                   : 0;
      break;
    default:
      bt.PhonePage = DialPage;
      pages.ListScrollOffset = 0;
      break;
  }
}

// The page state of a new main screen: the fields a first paint starts from.
void ResetPages() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  p.DialLength = 0;
  p.DtmfLength = 0;
  bt.Views.TextureSet = 0;
  p.FavouriteEditing = 0;
  p.PhonebookOptionConfirm = p.PhonebookOption = p.PhonebookOptions = 0;
  p.SelectedRow = 0;
  p.SelectedEntry = 0;
  bt.ListTop = 0;
  p.MenuPopup = 0;
  p.FavouriteTexturesBuilt = 0;
  p.HeaderSaved = 0;
  p.BlinkCounter = 0;
  bt.Views.SearchBusy = 0;
  p.ListDragArmed = 0;
  p.DragDelta = p.ScrollVelocity = 0;
  p.DragSampleValid = 0;
  p.PrevDragSpeed = p.LastDragSpeed = 0;
  p.PhonebookDragArmed = 0;
  p.PhonebookScrollState = 0;
  std::memset(p.PhonebookRowCache, 0, sizeof p.PhonebookRowCache);
  p.RowTexturesBuilt = 0;
  p.LastLetterKey = 0;
  p.LetterTapCount = 0;
  p.BusyFrame = 0;
  bt.Views.InCallKeypad = 0;
  std::memset(p.FoundNameCache, 0, sizeof p.FoundNameCache);
  std::memset(p.PairedNameCache, 0, sizeof p.PairedNameCache);
  std::memset(p.DialBuffer, 0, sizeof p.DialBuffer);
  p.SearchKeyLength = 0;
  std::memset(p.SearchKey, 0, sizeof p.SearchKey);
  p.FavouriteEditLength = 0;
  std::memset(p.FavouriteEditBuffer, 0, sizeof p.FavouriteEditBuffer);
  p.LastHfState = bt.Status.HfState;
}

void FirstPaint(const MainViewRow* view) {
  DD_ReleaseAllTexture();
  ChooseFirstPage();
  ResetPages();
  DD_SetTextureBgColor(pixbase::kDefaultTextureBgColor);
  RenderClockText();
  // With no view for MainView the pages are still reset, but nothing is drawn or faded in.
  // ClosingSteps marks the screen as drawn all the same, so the next paint is a later frame.
  if (view == nullptr) return;
  FadeInOverSavedScreen(view->FirstPaint());
}

void LaterFrame(const MainViewRow* view) {
  // The buffer is taken even without a view, so that the release and the show below are paired
  // with it on both paths. The overlays come after the view because they lie on top of it.
  std::uint16_t* buffer = DD_GetBufferAddr();
  if (view != nullptr) {
    RefreshClockText();
    view->LaterFrame(buffer);
    DrawMainOverlays(buffer);
  }
  DD_ReleaseBuffer();
  DD_Show();
}

void ClosingSteps() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  const StatusBlock& status = bt.Status;
  bt.ScreenDrawn = 1;
  // Typed digits last only while the hands-free link is up and no list activity is running.
  if (status.ListState != ListIdle || (status.HfState & 1) == 0) {
    p.DialLength = 0;
    std::memset(p.DialBuffer, 0, sizeof p.DialBuffer);
  }
  if (bt.PhonePage != PhonebookPage) {
    // Languages 5 and 6 keep their search key in the wide buffer, the others in the narrow one;
    // only the buffer of the current language is cleared.
    if (bt.TextLanguage == 5 || bt.TextLanguage == 6) {
      p.SearchKeyWideLength = 0;
      std::memset(p.SearchKeyWide, 0, sizeof p.SearchKeyWide);
    } else {
      p.SearchKeyLength = 0;
      std::memset(p.SearchKey, 0, sizeof p.SearchKey);
    }
    p.SelectedEntry = 0;
  }
  if (status.CallState != CallActive) bt.Views.InCallKeypad = 0;
  if (status.CallState != CallActive || bt.Views.InCallKeypad == 0) {
    p.DtmfLength = 0;
    std::memset(p.DtmfBuffer, 0, sizeof p.DtmfBuffer);
  }
  // A highlighted button asks for another frame, so that the highlight can disappear once the
  // button is let go.
  if (p.HighlightButton != 0) bt.RedrawFlag = 1;
}

}  // namespace

std::uint16_t* BeginFirstPaint() {
  // The shown screen has to be saved before the new one is drawn, since FadeInOverSavedScreen
  // starts from that saved image.
  DD_SaveScreenImage(nullptr);
  std::uint16_t* buffer = DD_GetGuiBuffer();
  Bt().Pages.HighlightButton = 0;
  Bg_DrawUiObject(buffer, DisplayObjects().BackgroundBuffer);
  return buffer;
}

void DrawMainScreen() {
  OpeningSteps();
  // Looked up once per paint, so that the whole paint stays with one view even if MainView changes
  // meanwhile.
  const MainViewRow* view = MainViewRowOf(Bt().MainView);
  if (Bt().ScreenDrawn == 0) {
    FirstPaint(view);
  } else {
    LaterFrame(view);
  }
  ClosingSteps();
}

}  // namespace bluetooth
