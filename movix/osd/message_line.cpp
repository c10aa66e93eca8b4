/*
 * Turns a media status block into one line of text. BuildMessageLine decides from the message kind
 * whether a line is due, Line composes it from skin texts, numbers and labels, and the result is
 * cut to the length limit. Skin texts are resolved in two steps, from the skin's entry number to
 * its TextId and from there to the TextTable, so the wording follows the loaded language.
 */
#include "movix/osd/message_line.h"

#include "movix/movix_skin.h"
#include "movix/movix_texts.h"

namespace movix {
namespace {

std::u16string Number(int value) {
  std::u16string text;
  // Digits and the minus sign are ASCII, so widening each char gives the right UTF-16 unit.
  for (char c : std::to_string(value)) text += static_cast<char16_t>(c);
  return text;
}

// "%s X n" forms of the scan speeds.
std::u16string Speed(std::size_t textEntry, const char16_t* factor) { return SkinTextString(textEntry) + factor; }

std::u16string Line(const StatusBlock& media) {
  // The content byte refines kinds 2 and 8; the other kinds ignore it.
  const std::uint8_t content = media[0x41];
  switch (media[0x55]) {
    case 1:
      if (media[0x65] == 255) return SkinTextString(38);
      return SkinTextString(9) + u" " + Number(media[0x5C]) + u"/" + Number(media[0x5B]) + u" " +
             DvdLanguageName(media[0x66]);
    case 2:
      if (content == 2) {
        // For content 2, byte 0x5E selects one of four texts; in the other forms of kind 2 it is
        // printed as a number.
        switch (media[0x5E]) {
          case 1:
            return SkinTextString(25);
          case 2:
            return SkinTextString(39);
          case 3:
            return SkinTextString(24);
          default:
            return SkinTextString(26);
        }
      }
      if (content == 3) {
        // Both bytes index label arrays, so they are checked first; a value out of range adds no
        // label but keeps its separating spaces. With 1 and 2 as the counts, format 6 and channels
        // 5, the line is text 27 followed by "1/2 DTS 5.1CH" and the language name.
        const std::uint8_t format = media[0x69], channels = media[0x6A];
        return SkinTextString(27) + u" " + Number(media[0x5E]) + u"/" + Number(media[0x5D]) + u" " +
               (format < 8 ? FormatLabels[format] : u"") + u" " + (channels < 6 ? ChannelLabels[channels] : u"") +
               u" " + DvdLanguageName(media[0x68]);
      }
      return SkinTextString(27) + u" " + Number(media[0x5E]) + u"/" + Number(media[0x5D]);
    case 3:
      return SkinTextString(10);
    case 4:
      return SkinTextString(11);
    case 5:
      return u"    Initial...     ";
    case 6:
    case 7: {
      const std::size_t text = media[0x55] == 6 ? 12 : 13;
      // Kind 6 counts its speeds from 1 and kind 7 from 16, so both map to the same four factors.
      // Speed 17 under kind 7 gives index 1, which is " X 4" after text 13. A speed outside the
      // four gives an empty line, though the kind still counts as shown.
      const int base = media[0x55] == 6 ? 1 : 16;
      constexpr const char16_t* FACTORS[] = {u" X 2", u" X 4", u" X 8", u" X 20"};
      const int speed = media[0x52] - base;
      return speed >= 0 && speed < 4 ? Speed(text, FACTORS[speed]) : std::u16string();
    }
    case 8:
      switch (media[0x51]) {
        case 0:
          return SkinTextString(14);
        case 1:
          return SkinTextString(content == 3 ? 18 : 16);
        case 2:
          return SkinTextString(17);
        case 3:
          if (content == 3) return SkinTextString(19);
          return SkinTextString(15);
        default:
          return SkinTextString(15);
      }
    case 10:
      return SkinTextString((media[0x48] & 1) != 0 ? 20 : 21);
    case 11: {
      // The first factor only keeps the index equal to the speed byte, since speed 0 returns text
      // 23 before the array is used. Speed 4 gives " X 1/2".
      constexpr const char16_t* FACTORS[] = {u"", u" X 2", u" X 4", u" X 8", u" X 1/2", u" X 1/4", u" X 1/8"};
      const std::uint8_t speed = media[0x58];
      if (speed == 0) return SkinTextString(23);
      return speed < 7 ? Speed(22, FACTORS[speed]) : std::u16string();
    }
    case 12:
      return SkinTextString(40);
    case 13:
      return (media[0x48] & 2) != 0 ? u"PBC ON" : u"PBC OFF";
    default:
      return {};
  }
}

}  // namespace

std::u16string SkinTextString(std::size_t n) {
  const auto& texts = Skin().Texts;
  // A number past the skin's texts gives the same single space as a TextId that is not found.
  if (n >= texts.size()) return u" ";
  return std::u16string(FindOsdText(FieldText(texts[n].TextId)));
}

std::u16string DvdLanguageName(std::uint32_t code) {
  // DvdLanguageIndex stays below the table's size for every code and language, so the subscript
  // needs no check.
  return std::u16string(FieldText(DvdLanguageNames()[DvdLanguageIndex(code)].Text));
}

// `shown` is written on every call and must not be null. It reports the kind alone, so it can be
// true while the line is empty.
std::u16string BuildMessageLine(const StatusBlock& media, bool* shown) {
  const std::uint8_t kind = media[0x55];
  *shown = kind != 0 && kind != 9 && (kind <= 8 || (kind >= 10 && kind <= 13));
  std::u16string line = *shown ? Line(media) : std::u16string();
  // The line's buffer holds 47 units and its terminator.
  if (line.size() > MESSAGE_LINE_UNITS) line.resize(MESSAGE_LINE_UNITS);
  return line;
}

}  // namespace movix
