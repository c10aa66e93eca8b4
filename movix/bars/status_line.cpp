/*
 * Builds the texts of the bars' top lines from raw status bytes and from the names the media-board
 * library supplies. SourceLine picks a form by source and content: with names it joins a prefix
 * and NamesPart, without them it falls back on the current number and the count. Board names pass
 * through ConvertBoardName before they are cut, so the limits count UTF-16 units and not bytes.
 * ReadPlayItemNames has to run before SourceLine if the names are to appear.
 */
#include "movix/bars/status_line.h"

#include <cstdio>
#include <cstring>

#include "movix/movix_texts.h"
#include "platform/sorbel/sorbel.h"

namespace movix {
namespace {

constexpr std::size_t NAME_UNITS = 30;
constexpr std::uint8_t MEDIA_DISC = 1, MEDIA_USB = 2, MEDIA_SD = 3;
constexpr std::uint8_t CONTENT_VCD = 2, CONTENT_DVD = 3, CONTENT_PICTURES = 6, CONTENT_FILES = 7;

// The cast through unsigned char prevents sign extension where char is signed: 0xE9 becomes
// 0x00E9, not 0xFFE9.
std::u16string Ascii(const char* text) {
  std::u16string out;
  for (; *text != 0; ++text) out += static_cast<char16_t>(static_cast<unsigned char>(*text));
  return out;
}

std::u16string Printed(const char* format, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return Ascii(text);
}

// High byte first: 0x01 and 0x2C give 300.
int Word(const StatusBlock& media, std::size_t at) { return media[at] << 8 | media[at + 1]; }

// "n/m" forms with the current number and the count.
std::u16string Counted(const char* prefix, const StatusBlock& media) {
  return Ascii(prefix) + Printed("%d/%d", Word(media, 0x4C), Word(media, 0x4A));
}

// The folder (when it has a part of its own) and the file name within the language's limits.
std::u16string NamesPart(const PlayItemNames& names, bool disc, std::uint32_t language) {
  const bool narrow = language == 3 || language == 4;
  const std::size_t folderLimit = narrow ? 6 : 8, totalLimit = narrow ? 20 : 26;
  std::u16string out;
  std::size_t used = 0;
  const char* folder = names.folder.data();
  const std::size_t folderBytes = strnlen(folder, names.folder.size());
  const std::string_view folderName(folder, folderBytes);
  // On a disc, "-", an empty name or one that starts with a blank or control character means no
  // folder. On USB and SD only "C:" does here, and an empty name drops out after the conversion.
  const bool own = disc ? folderName != "-" && folderBytes > 0 && static_cast<unsigned char>(folder[0]) > ' '
                        : folderName != "C:";
  if (own) {
    const std::u16string converted = ConvertBoardName(names.folder);
    if (!converted.empty()) {
      if (converted.size() <= folderLimit) {
        out = converted + u"|";
        used = converted.size();
      } else {
        // With a limit of 8, "Documents" becomes "Document~|". The "~" and the "|" do not count as
        // used, which leaves the file name 26 - 8 = 18 units.
        out = converted.substr(0, folderLimit) + u"~|";
        used = folderLimit;
      }
    }
  }
  const std::u16string file = ConvertBoardName(names.file);
  if (!file.empty()) {
    const std::size_t room = totalLimit - used;
    out += file.size() < room ? file : file.substr(0, room) + u"~";
  }
  return out;
}

}  // namespace

std::u16string ClockText(std::uint8_t hourByte, std::uint8_t minute) {
  // The low five bits are the hour: 0x23 with minute 5 gives "03:05 P".
  const int hour = hourByte & 0x1F;
  switch (hourByte & 0x60) {
    case 0x20: return Printed("%02d:%02d P", hour, minute);
    case 0x00: return Printed("%02d:%02d A", hour, minute);
    default: return Printed("%02d:%02d", hour, minute);
  }
}

// The names are cleared first, so a call that writes nothing leaves none of an earlier item
// behind.
bool ReadPlayItemNames(PlayItemNames* names) {
  *names = PlayItemNames{};
  return GetPlayItemName(names->folder.data(), names->file.data()) != 0;
}

std::u16string ConvertBoardName(const BoardName& name) {
  std::array<char, 33> ended{};
  std::copy(name.begin(), name.end(), ended.begin());
  if (ended[0] == 0) return {};
  std::array<char16_t, NAME_UNITS + 1> converted{};
  MByteToWChar(ended.data(), converted);
  return std::u16string(converted.data());
}

std::u16string SourceLine(const StatusBlock& media, const PlayItemNames* names, std::uint32_t language) {
  const std::uint8_t content = media[0x41];
  switch (media[0x40]) {
    case MEDIA_DISC:
      switch (content) {
        case CONTENT_VCD: return Counted("VCD|Track ", media);
        case CONTENT_DVD:
          // The T numbers are single bytes, the C numbers two-byte words, as in "DVD|T:2/5
          // C:3/12".
          return Printed("DVD|T:%d/%d    ", media[0x4F], media[0x4E]) + Counted("C:", media);
        case CONTENT_PICTURES:
          return names ? u"DISC|JPEG|" + NamesPart(*names, true, language) : Counted("DISC|JPEG ", media);
        case CONTENT_FILES: return names ? u"DISC|" + NamesPart(*names, true, language) : Counted("DISC| ", media);
        default: return {};
      }
    case MEDIA_USB:
    case MEDIA_SD: {
      const char* prefix = media[0x40] == MEDIA_USB ? "USB|" : "SD|";
      if (content == CONTENT_VCD) return Counted((std::string(prefix) + " ").c_str(), media);
      if (content != CONTENT_PICTURES && content != CONTENT_FILES) return {};
      return names ? Ascii(prefix) + NamesPart(*names, false, language)
                   : Counted((std::string(prefix) + " ").c_str(), media);
    }
    default: return {};
  }
}

std::u16string IpodTitleLine(const BoardName& title) {
  std::u16string line = ConvertBoardName(title);
  for (char16_t& unit : line) {
    if (unit == u'>') unit = u'|';
  }
  return u"IPod|" + line;
}

}  // namespace movix
