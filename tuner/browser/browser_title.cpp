/*
 * Builds the browser's clock and title as text textures, each in its own slot. The title joins the
 * device caption and the folder part, or takes the iPod's menu path, and is tidied before Render
 * replaces the old texture. Both builders note in BrowserState what they were built from:
 * UpdateBrowserClock compares the time, and the paint compares tab, folder and root mode.
 */
#include "tuner/browser/browser_title.h"

#include <string>
#include <string_view>

#include "framework/language_text.h"
#include "framework/skin_text_texture.h"
#include "platform/pixbase/text_texture.h"
#include "platform/sorbel/sorbel.h"
#include "tuner/browser/browser_views.h"
#include "tuner/browser_state.h"
#include "tuner/frequency_text.h"
#include "tuner/media_names.h"
#include "tuner/now_playing/media_fields.h"
#include "tuner/radio_skin.h"
#include "tuner/radio_texts.h"
#include "tuner/status_block.h"

namespace tuner {
namespace {

const SkinText& Style(int index) { return SkinSectionOf(3).Texts[static_cast<std::size_t>(index)]; }

void Render(int style, const std::u16string& text, int slot) {
  DD_ReleaseTexture(slot);
  CreateTextTexture(Style(style), text.c_str(), 1, slot);
}

// The search resumes behind the inserted text, so a replacement is not scanned again. With > and "
// | ", A>B becomes A | B.
void ReplaceAll(std::u16string& text, std::u16string_view from, std::u16string_view to) {
  for (std::size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The text of the first language entry whose TextId is that of section 3 TEXT 1, 2 or 3 for
// device 1, 2 or 3; none for another device.
std::u16string DeviceCaption() {
  const std::uint8_t device = MediaDevice();
  if (device < 1 || device > 3) return {};
  const std::u16string_view id = FieldText(Style(device).TextId);
  const TextEntry* entry = id.empty() ? nullptr : FindTextEntry(TextTable(), id);
  return entry ? TextToDraw(*entry, nullptr) : std::u16string();
}

std::u16string FolderPart() {
  const BrowserState& b = Browser();
  const std::uint32_t tab = b.BrowserTab;
  LibraryName name = {};
  if (b.CurrentFolder != 0) {
    TabFolderName(tab, b.CurrentFolder, name);
    return ConvertedName(name);
  }
  // The folder list and an unnamed root have no name of their own to show, so they get the root's
  // label; a named root's file list shows the name of folder 0.
  if (b.RootListMode == 1 || TabRootUnnamed(tab)) return LanguageText(ENTRY_BROWSER_ROOT);
  TabFolderName(tab, 0, name);
  return ConvertedName(name);
}

std::u16string IpodTitle() {
  LibraryName title = {};
  GetIPODTitle(title);
  std::u16string text = LanguageText(ENTRY_BROWSER_IPOD) + u" | " + ConvertedName(title);
  ReplaceAll(text, u">", u" | ");
  return text;
}

}  // namespace

void BuildBrowserClock() {
  // Hour and minute are read once, so the text drawn and the values remembered agree.
  const std::uint8_t hour = Status().ClockHour, minute = Status().ClockMinute;
  Render(0, ClockText(hour, minute), BROWSER_SLOT_CLOCK);
  Browser().ClockHourSeen = static_cast<std::uint8_t>(hour & 0x1F);
  Browser().ClockMinuteSeen = minute;
}

void UpdateBrowserClock() {
  // Both sides leave out the hour's upper three bits. Compared unmasked, a set bit there would
  // rebuild the clock at each paint.
  if ((Status().ClockHour & 0x1F) != Browser().ClockHourSeen || Status().ClockMinute != Browser().ClockMinuteSeen) {
    BuildBrowserClock();
  }
}

void BuildBrowserTitle(bool firstPaint) {
  BrowserState& b = Browser();
  std::u16string text;
  if (OnIpodList()) {
    text = firstPaint ? LanguageText(ENTRY_BROWSER_IPOD) : IpodTitle();
  } else {
    text = DeviceCaption();
    // A disc has no folders: its caption stands alone.
    if (OnDiscList()) {
      ReplaceAll(text, u"|", u" ");
    } else {
      text += FolderPart();
    }
  }
  // Underscores become blanks before the end is trimmed, so Songs_ ends as Songs.
  ReplaceAll(text, u"_", u" ");
  // A separator at the end separates nothing.
  while (!text.empty() && (text.back() == u' ' || text.back() == u'|' || text.back() == u'\u00A0')) text.pop_back();
  Render(1, text, BROWSER_SLOT_TITLE);
  b.TitleFolder = b.CurrentFolder.load();
  b.TitleMode = b.RootListMode.load();
  b.TitleTab = b.BrowserTab.load();
}

}  // namespace tuner
