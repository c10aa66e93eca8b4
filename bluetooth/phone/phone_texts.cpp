// The phone view's text preparation, before any drawing: the search and pairing notices, the start
// page, the connect and disconnect notices, the device lists, the call texts and the page titles.
// Each set of texts is rendered once for its TextureSet, except the call and number lines, which are
// rendered on every frame they show.
#include "bluetooth/bt_skin.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_view.h"
#include "bluetooth/screen_draw.h"
#include "bluetooth/text_fitting.h"
#include "platform/pixbase/text_texture.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t SCALED_NOTICE_LANGUAGE = 9;

// Record 14 is the default style of the notice slot; the scaled and fitted notices below bypass
// this helper.
void Notice(int text, int record = 14) { RenderSlot(NOTICE_SLOT, Skin().Texts[static_cast<std::size_t>(record)], LanguageText(text)); }

// Each state compares TextureSet with its own code first, so its texts are rendered and the popup
// closed once on entry. Later frames return early and leave a selection made since untouched.
void PrepareListStateTexts(std::uint8_t listState) {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  std::uint32_t& set = bt.Views.TextureSet;
  const BtSkin& skin = Skin();
  if (Searching(listState)) {
    if (set == TexturesSearching) return;
    p.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[10], nullptr);
    Notice(23);
    RenderSlot(SECOND_NOTICE_SLOT, skin.Texts[15], LanguageText(24));
    p.SelectedRow = 0;
    bt.ListTop = 0;
    set = TexturesSearching;
  } else if (listState == ListPairing) {
    if (set == TexturesPairing) return;
    p.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[1], TitleWithName());
    Notice(18);
    set = TexturesPairing;
    p.SelectedRow = 0;
    bt.ListTop = 0;
  } else if (listState == ListPaired) {
    if (set == TexturesPaired) return;
    RenderSlot(TITLE_SLOT, skin.Texts[1], TitleWithName());
    // The creating call is made directly here, so the slot's earlier texture is released first.
    DD_ReleaseTexture(NOTICE_SLOT);
    CreateFittedTextTexture(skin.Texts[14], LanguageText(19).c_str(), 1, NOTICE_SLOT);
    set = TexturesPaired;
    p.MenuPopup = 0;
  } else if (listState == ListPairFailed) {
    if (set == TexturesPairFailed) return;
    RenderSlot(TITLE_SLOT, skin.Texts[7], nullptr);
    DD_ReleaseTexture(NOTICE_SLOT);
    // Language 9 takes the scaled texture; the others go through the plain notice. The release
    // above serves both ways.
    if (bt.TextLanguage == SCALED_NOTICE_LANGUAGE) {
      CreateScaledTextTexture(skin.Texts[14], LanguageText(20).c_str(), 1, NOTICE_SLOT, 80);
    } else {
      Notice(20);
    }
    set = TexturesPairFailed;
    p.MenuPopup = 0;
  } else if (listState == ListSearchDone) {
    PrepareFoundListTexts();
  }
}

// The connect (ConnectWait 1) and disconnect (3) notices of a shown list.
void PrepareConnectWaitTexts(std::uint32_t disconnectSet) {
  BtState& bt = Bt();
  std::uint32_t& set = bt.Views.TextureSet;
  const BtSkin& skin = Skin();
  const std::uint8_t wait = bt.Status.ConnectWait;
  if (wait == 1 && set != TexturesConnectingList) {
    bt.Pages.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[12], TitleWithName());
    Notice(21);
    set = TexturesConnectingList;
  } else if (wait == 3 && set != disconnectSet) {
    bt.Pages.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[12], nullptr);
    Notice(22);
    set = disconnectSet;
  }
}

void PrepareLinkDownTexts() {
  const StatusBlock& status = Bt().Status;
  // This returns at once while the paired list is on, so it can't overwrite the list's title.
  PrepareStartPageTexts();
  if (status.ConnectWait == 0 && PairedListOn()) {
    PreparePairedListTexts();
  } else {
    PrepareConnectWaitTexts(TexturesDisconnecting);
  }
}

void PrepareLinkUpTexts(bool firstPaint) {
  BtState& bt = Bt();
  // A shown paired list covers the page, so neither call nor page texts are prepared under it.
  if (PairedListOn()) {
    if (bt.Status.ConnectWait == 3) {
      PrepareConnectWaitTexts(TexturesDisconnectingList);
    } else {
      PreparePairedListTexts();
    }
    return;
  }
  PrepareCallTexts();
  const bool call = CallUp();
  // PhonePage keeps its value during a call. Only the title is replaced, and the page's own
  // preparation is reached again after the call.
  if ((bt.PhonePage == FavouritesPage || bt.PhonePage == PhonebookPage) && call) {
    if (bt.Views.TextureSet != TexturesCallTitle) {
      RenderSlot(TITLE_SLOT, Skin().Texts[1], TitleWithName());
      bt.Views.TextureSet = TexturesCallTitle;
    }
  } else if (bt.PhonePage == FavouritesPage) {
    PrepareFavouritesTexts(firstPaint);
  } else if (bt.PhonePage == PhonebookPage) {
    PreparePhonebookTexts(firstPaint);
  } else {
    PrepareDialTexts(firstPaint);
  }
}

void PreparePhoneTexts(bool firstPaint) {
  // These run before the state is looked at, so a notice on screen doesn't hold them up.
  if (!firstPaint) {
    RunDelayedLetterSearch();
    PrepareFavouriteRows();
  }
  const std::uint8_t listState = Bt().Status.ListState;
  // The list state outranks the link: a search started with the link up still shows the search
  // notice, not the page.
  if (listState != ListIdle) {
    PrepareListStateTexts(listState);
  } else if (!LinkUp()) {
    PrepareLinkDownTexts();
  } else {
    PrepareLinkUpTexts(firstPaint);
  }
}

}  // namespace

void PreparePhoneViewTexts(bool firstPaint) { PreparePhoneTexts(firstPaint); }

}  // namespace bluetooth
