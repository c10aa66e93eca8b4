// The music view's texts: what the first paint and each later frame render into their slots, by
// the music link's state, each page once (TextureSet); the time texts only when they change.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bluetooth/bt_skin.h"
#include "bluetooth/music/music_parts.h"
#include "bluetooth/music/music_rules.h"
#include "bluetooth/phone/phone_parts.h"
#include "bluetooth/phone/phone_text.h"
#include "bluetooth/screen_draw.h"

namespace bluetooth {
namespace {

// Bits of the music link state. The list bit is tested by itself and wins over the linked bit; the
// player needs the state to be exactly 1.
constexpr std::uint8_t MUSIC_LINKED = 1;
constexpr std::uint8_t MUSIC_LIST = 2;

void RenderPlayerTitle() {
  RenderSlot(TITLE_SLOT, Skin().Texts[7], PlayerTitle());
  // An older profile shows the device name in the track title slot.
  if (Bt().Music.ProfileVersion < MUSIC_MODE_KEYS_VERSION) {
    const std::u16string name = MusicDeviceName();
    if (!name.empty()) RenderSlot(TRACK_TITLE_SLOT, Skin().Texts[2], name);
  }
}

void PrepareNotices() {
  BtState& bt = Bt();
  ViewResets& v = bt.Views;
  const BtSkin& skin = Skin();
  // TextureSet records which page's texts the slots hold, so each notice is rendered once and not
  // on every frame.
  if (bt.Status.ConnectWait == 1 && v.TextureSet != TexturesMusicConnecting) {
    // The page is drawn only while no popup is open; left open, it would keep the notice off the
    // screen.
    bt.Pages.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[12], TitleWithName());
    // The notice borrows the slot of the time text, which is why the player page must render its
    // times afresh afterwards.
    RenderSlot(POSITION_SLOT, skin.Texts[14], LanguageText(21));
    v.TextureSet = TexturesMusicConnecting;
  } else if (bt.Status.ConnectWait == 3 && v.TextureSet != TexturesMusicDisconnecting) {
    bt.Pages.MenuPopup = 0;
    RenderSlot(TITLE_SLOT, skin.Texts[12], nullptr);
    RenderSlot(POSITION_SLOT, skin.Texts[14], LanguageText(22));
    v.TextureSet = TexturesMusicDisconnecting;
  }
}

void PreparePlayerTexts() {
  BtState& bt = Bt();
  ViewResets& v = bt.Views;
  const MusicInfo& music = bt.Music;
  if (v.TextureSet != TexturesPlayer) {
    RenderPlayerTitle();
    // -1 matches no ordinary time, so both time texts are rendered again after another page used
    // the slots.
    v.ShownPosition = v.ShownLength = -1;
    // Clearing the built flag makes the scrolling lines restart from their first character with a
    // full rest.
    v.MusicTextsBuilt = v.MusicTextsCurrent = 0;
    v.TextureSet = TexturesPlayer;
  }
  if (music.ProgressValid == 1) {
    const SkinText& record = Skin().Texts[21];
    if (static_cast<std::int32_t>(music.PlayPosition) != v.ShownPosition) {
      RenderSlot(POSITION_SLOT, record, TimeText(music.PlayPosition));
      v.ShownPosition = static_cast<std::int32_t>(music.PlayPosition);
    }
    if (static_cast<std::int32_t>(music.TrackLength) != v.ShownLength) {
      RenderSlot(LENGTH_SLOT, record, TimeText(music.TrackLength));
      v.ShownLength = static_cast<std::int32_t>(music.TrackLength);
    }
  }
  // A line too long for its window clears MusicTextsCurrent each time, which keeps it moving frame
  // by frame. Once all lines fit, nothing is rendered until the flags are cleared.
  if (v.MusicTextsBuilt == 0 || v.MusicTextsCurrent == 0) PrepareScrollingLines();
}

// The start page's texts come on the second frame of the page.
void PrepareMusicStartTexts() {
  BtState& bt = Bt();
  PageState& p = bt.Pages;
  if (bt.Views.TextureSet == TexturesMusicStart) return;
  const BtSkin& skin = Skin();
  RenderSlot(TITLE_SLOT, skin.Texts[3], nullptr);
  const std::uint32_t before = p.BlinkCounter++;
  // From a counter of 0 the first call sees 0 and leaves with only the title rendered; the second
  // sees 1 and goes on to the four texts.
  if ((before & 1) == 0) return;
  for (int i = 0; i < 4; ++i) RenderSlot(START_PAGE_FIRST_SLOT + i, skin.Texts[16], LanguageText(32 + i));
  bt.Views.TextureSet = TexturesMusicStart;
  // The counter doubles as the step of the scrolling title, so it is handed back at zero.
  p.BlinkCounter = 0;
}

}  // namespace

std::u16string MusicDeviceName() { return Utf16Field(Bt().Music.DeviceName, sizeof Bt().Music.DeviceName); }

std::u16string PlayerTitle() {
  std::u16string title = LanguageText(37) + MusicDeviceName();
  // Works on the joined string, so an underscore in the language text becomes a space too.
  std::replace(title.begin(), title.end(), u'_', u' ');
  return title;
}

std::u16string TimeText(std::uint32_t ms) {
  // 125000 ms gives 2 minutes and 125 - 120 = 5 seconds, "02:05". Minutes do not roll into hours:
  // one hour reads "60:00". The largest input needs five minute digits, which still fits the
  // buffer.
  const std::uint32_t minutes = ms / 60000;
  const std::uint32_t seconds = ms / 1000 - 60 * minutes;
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", minutes, seconds);
  return std::u16string(text, text + std::strlen(text));
}

// Leaves TextureSet alone, so a later frame still renders the player's texts in full. The name is
// rendered for every profile version because the first paint draws its line without asking for the
// version.
void PrepareMusicFirstTexts() {
  if (Bt().MusicLinkState != MUSIC_LINKED) return;
  RenderSlot(TITLE_SLOT, Skin().Texts[7], PlayerTitle());
  const std::u16string name = MusicDeviceName();
  if (!name.empty()) RenderSlot(TRACK_TITLE_SLOT, Skin().Texts[2], name);
}

void PrepareMusicTexts() {
  BtState& bt = Bt();
  // While a list operation is under way the slots are left as they are.
  if (bt.Status.ListState != ListIdle) return;
  if (bt.Status.ConnectWait != 0) {
    PrepareNotices();
    return;
  }
  const std::uint8_t music = bt.MusicLinkState;
  if ((music & MUSIC_LIST) != 0) {
    if (bt.Views.TextureSet != TexturesMusicList) {
      RenderPairedRows();
      bt.Views.TextureSet = TexturesMusicList;
    }
    // Forgetting the texture set makes the next frame render the rows again with the new names.
    if (PairedNamesChanged()) bt.Views.TextureSet = TexturesNone;
  } else if (music == MUSIC_LINKED) {
    PreparePlayerTexts();
  } else if (music == 0) {
    PrepareMusicStartTexts();
  }
}

}  // namespace bluetooth
