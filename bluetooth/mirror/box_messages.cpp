/*
 * Turns each framed reply from the mirror box into at most one handler call, and sends the
 * program's texts back to the box. A reply is checked against its own length byte, cut down to its
 * text and compared with an ordered table, whose first matching entry gets the text and the tag.
 * Short questions are answered here from shared state or fixed strings, while the upload, link and
 * calibration messages go to handlers declared by those parts.
 */
#include "bluetooth/mirror/box_messages.h"

#include <cstring>
#include <string>

#include "bluetooth/bt_state.h"
#include "bluetooth/mirror/hid_calibration.h"
#include "bluetooth/mirror/mirror_links.h"
#include "bluetooth/mirror/upload_reception.h"
#include "bluetooth/module/module_port.h"
#include "framework/debug_out.h"

namespace bluetooth {
namespace {

// "H#", tag, length: the text follows.
constexpr std::size_t TAG_AT = 2, LENGTH_AT = 3, TEXT_AT = 4;

constexpr std::string_view MIRROR_PROTOCOL_VERSION = "VM-00006";

using BoxHandler = void (*)(std::string_view text, std::uint8_t tag);

enum class Match {
  Prefix,     // the text begins with the code
  Whole,      // the text is the code
  WholeOrCr,  // the code, then a CR or the text's end
};

struct BoxMessage {
  std::string_view code;
  Match match;
  BoxHandler handler;
};

void Answer(std::string_view text, std::uint8_t tag) { SendBoxMessage(text, tag); }

void OnVersion(std::string_view, std::uint8_t tag) {
  const char* version = Bt().ModuleVersionNarrow;
  // The stored version need not end in a zero byte: the length is bounded by the array's size, so
  // a full array is sent whole and nothing behind it is read.
  Answer("nvbt" + std::string(version, strnlen(version, sizeof Bt().ModuleVersionNarrow)), tag);
}

void OnMirrorVersion(std::string_view, std::uint8_t tag) { Answer("nvmirror" + std::string(MIRROR_PROTOCOL_VERSION), tag); }

void OnAddress(std::string_view, std::uint8_t tag) {
  const std::uint8_t* address = Bt().Status.LocalAddress;
  // The six address bytes go out raw, so the length is given: a zero byte inside the address would
  // otherwise cut the answer short.
  Answer("nbda:" + std::string(reinterpret_cast<const char*>(address), 6), tag);
}

void OnHdmi(std::string_view text, std::uint8_t tag) {
  if (text.size() < 5) return;  // "HDMI" without its digit is no report
  OnDisplayReport(text[4], tag);
}

void OnUp(std::string_view, std::uint8_t tag) {
  Answer("nup", tag);
  Bt().MusicReconnect = 0;
  Bt().Links.MusicAfterHf = 0;
}

void OnMarkDistancesMessage(std::string_view text, std::uint8_t tag) {
  // HJROK and HJRERROR also match the HJR entry. Parsed as distances they would give three zeros,
  // whose sum fits, and so start the calibration over.
  if (text.size() > 3 && (text[3] == 'E' || text[3] == 'O')) return;
  OnMarkDistances(text, tag);
}

void OnName(std::string_view, std::uint8_t tag) { Answer("nwince", tag); }
void OnPlatformOne(std::string_view, std::uint8_t tag) { Answer("npp1", tag); }
void OnPlatformOther(std::string_view, std::uint8_t tag) { Answer("npp0", tag); }
void OnType(std::string_view, std::uint8_t tag) { Answer("ntypeKESTRANO", tag); }

// Binds the mark's number at compile time, because a table handler is a plain function pointer
// that gets only the text and the tag.
template <unsigned N>
void OnPrompt(std::string_view, std::uint8_t) {
  OnBoxPrompt(N);
}

// In the order the texts are tested.
constexpr BoxMessage kBoxMessages[] = {
    {"HZ", Match::Prefix, OnStatusQuery},
    {"UPST", Match::Prefix, OnUploadStop},
    {"UPD", Match::Prefix, OnUploadAnnounced},
    {"UPS", Match::Prefix, OnUploadEnable},
    {"UPCOK", Match::Prefix, OnUploadConfirmed},
    {"HJ1", Match::Prefix, OnPrompt<1>},
    {"HJ2", Match::Prefix, OnPrompt<2>},
    {"HJ3", Match::Prefix, OnPrompt<3>},
    {"HJ4", Match::Prefix, OnPrompt<4>},
    {"HJ5", Match::Prefix, OnPrompt<5>},
    {"HJOK", Match::Prefix, OnCalibrationAccepted},
    {"HJERROR", Match::Prefix, OnCalibrationFailed},
    {"NVBT", Match::Whole, OnVersion},
    {"NVMIRROR", Match::Whole, OnMirrorVersion},
    {"NBDA", Match::Prefix, OnAddress},
    {"HDMI", Match::Prefix, OnHdmi},
    {"HS", Match::Prefix, OnStatusAsked},
    {"NUP", Match::Prefix, OnUp},
    {"NOS", Match::Whole, OnCalibrationControl},
    {"NOC", Match::Whole, OnCalibrationControl},
    {"NOE", Match::Whole, OnCalibrationControl},
    {"NOH", Match::Whole, OnCalibrationControl},
    {"NR", Match::Prefix, OnPhoneSize},
    {"HJR", Match::Prefix, OnMarkDistancesMessage},
    {"NNAME", Match::WholeOrCr, OnName},
    {"NPP1", Match::Prefix, OnPlatformOne},
    {"NPP", Match::Prefix, OnPlatformOther},
    {"NTYPE", Match::WholeOrCr, OnType},
};

// NVBT followed by a CR fails as Whole, while NNAME followed by a CR passes as WholeOrCr, whatever
// comes after the CR.
bool Matches(const BoxMessage& message, std::string_view text) {
  if (!text.starts_with(message.code)) return false;
  const std::string_view rest = text.substr(message.code.size());
  switch (message.match) {
    case Match::Prefix: return true;
    case Match::Whole: return rest.empty();
    case Match::WholeOrCr: return rest.empty() || rest.front() == '\r';
  }
  return false;
}

}  // namespace

void SendBoxMessage(std::string_view text, std::uint8_t tag) {
  const std::string bytes = "h#" + std::string(text) + "\r\n";
  SendMirrorCommand(bytes.data(), static_cast<std::uint32_t>(bytes.size()), tag);
}

void OnReplyHSharp(ReplyBytes line) {
  // The framing took the message by its length: "H#", tag, n, n bytes, CR LF.
  if (line.size() < TEXT_AT + 2 || line.size() != TEXT_AT + std::size_t{line[LENGTH_AT]} + 2) return;
  // From here the line is known to hold four leading bytes, the text and CR LF: a text of 3 bytes
  // came as exactly 9.
  const std::uint8_t tag = line[TAG_AT];
  const std::string_view text(reinterpret_cast<const char*>(line.data() + TEXT_AT), line[LENGTH_AT]);
  // The test of the last byte below needs at least one character.
  if (text.empty()) return;
  const bool announcement = text.starts_with("UPD");
  if (text.back() == '\0' && !announcement) {
    DebugOut(u"[BBT] a mirror box message ending in a zero byte is dropped\r\n");
    return;
  }
  // The first match ends the search, so a longer code must stand before its own beginning: with
  // NPP ahead of NPP1, the text NPP1 would be answered npp0.
  for (const BoxMessage& message : kBoxMessages) {
    if (!Matches(message, text)) continue;
    message.handler(text, tag);
    return;
  }
}

}  // namespace bluetooth
