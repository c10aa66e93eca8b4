/*
 * Answers the program's command lines for the phones behind the module: pairing, links, calls,
 * music and phonebook. Answer offers a line to AnswerCommand first and handles it here only when
 * that gives no reply. State carries over between lines: "df" or "dm" must name a paired phone
 * before "fc1" or "mc1" can bring up a link, and "bf" stores the matches that later "br" lines
 * page through. The call, track and link methods change the same state as the command lines do.
 * Nothing here locks, so calls must not overlap.
 */
#include "sim/btmodule/phone_model.h"

#include <algorithm>
#include <cctype>

namespace sim::btmodule {
namespace {

constexpr char SEPARATOR = '\xFF';
constexpr std::size_t PAGE_ROWS = 5;

std::string Line(const std::string& text) { return text + "\r\n"; }

bool StartsWith(const std::string& line, std::string_view head) { return line.rfind(head, 0) == 0; }

const std::vector<Track>& Tracks() {
  static const std::vector<Track> tracks = {
      {u"Morning Drive", u"The Wheels", u"Open Road", 185000},
      {u"Caf\u00e9 Nights", u"Lena Sommer", u"Late", 242000},
      {u"Tunnel", u"The Wheels", u"Open Road", 97000},
  };
  return tracks;
}

// The phonebook's names; an entry past them takes a name again with its round after it.
const char16_t* const kNames[] = {u"Anna",  u"Ben",   u"Carla", u"David", u"Eva",  u"Felix", u"Greta", u"Hugo",
                                  u"Ida",   u"Jonas", u"Klara", u"Lukas", u"Mia",  u"Noah",  u"Olga",  u"Zo\u00eb"};

// There are 16 names, so entry 15 is the last plain one, entry 16 is "Anna 1" and entry 32 "Anna
// 2".
std::u16string EntryName(std::uint32_t entry) {
  std::u16string name = kNames[entry % std::size(kNames)];
  if (entry >= std::size(kNames)) {
    for (const char c : " " + std::to_string(entry / std::size(kNames))) name += static_cast<char16_t>(c);
  }
  return name;
}

// Entry 0 has the number 01705551000; the length stays the same up to entry 8999.
std::string EntryNumber(std::uint32_t entry) { return "0170555" + std::to_string(1000 + entry); }

// An entry with several numbers: every third.
bool SeveralNumbers(std::uint32_t entry) { return entry % 3 == 2; }

// The address has no separator after it, so the name starts right behind its 12 characters.
std::string DeviceLine(const char* code, const Phone& phone) {
  return Line(std::string(code) + "00" + phone.address + Utf16Le(phone.name));
}

}  // namespace

// Low byte first, with no terminator: "A" gives 41 00. The result holds zero bytes, so it must be
// handled by length and not as a C string.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes;
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

// The list is built once and returned by reference, so iterators from separate calls belong to the
// same vector; the search for "pp" relies on that.
const std::vector<Phone>& PhoneModel::FoundPhones() {
  static const std::vector<Phone> found = {
      {"5A4B3C2D1E0F", u"J\u00fcrgen's phone"},
      {"A1B2C3D4E5F6", u"Car kit test"},
  };
  return found;
}

PhoneModel::PhoneModel(const PhoneOptions& options) : options_(options) {
  if (options_.pairedPhone) paired_.push_back({"0C1D2E3F4A5B", u"Pixel of Mia"});
}

// The pointer goes into paired_ and must not be kept across a pairing or a deletion, which can
// move or remove the phone.
const Phone* PhoneModel::FindPaired(const std::string& address) const {
  for (const Phone& phone : paired_) {
    if (phone.address == address) return &phone;
  }
  return nullptr;
}

// MP4 counts from 1 while track_ counts from 0. The last three lines are fixed and do not follow
// playState_.
std::vector<std::string> PhoneModel::TrackLines() const {
  const Track& track = Tracks()[track_];
  return {Line("MP1" + Utf16Le(track.title)),
          Line("MP2" + Utf16Le(track.artist)),
          Line("MP3" + Utf16Le(track.album)),
          Line("MP4" + std::to_string(track_ + 1)),
          Line("MP5" + std::to_string(Tracks().size())),
          Line("MP6" + std::to_string(track.lengthMs)),
          Line("MP70"),
          Line("MPV104"),
          Line("MPF1F")};
}

// "br": the source digit, then the operation: 0 the previous five entries, 1 the next five (the
// first five before any), 2 the five last sent again.
std::vector<std::string> PhoneModel::PageLines(int source, int operation) {
  std::vector<std::uint32_t> entries;
  if (source == 1) {
    // Matches of the last "bf", as entry numbers, so a match keeps the number and name it has in
    // the full phonebook.
    entries = found_;
  } else {
    for (std::uint32_t i = 0; i < options_.phonebookEntries; ++i) entries.push_back(i);
  }
  // An empty list still counts as one page, which keeps the clamp's upper bound at 0 or more; the
  // reply is then the BP line alone. 12 entries make 3 pages.
  const auto pages = entries.empty() ? 1 : static_cast<std::int32_t>((entries.size() + PAGE_ROWS - 1) / PAGE_ROWS);
  // A reference, so the move is remembered for the next request. The search and the phonebook keep
  // separate positions.
  std::int32_t& page = page_[source == 1 ? 1 : 0];
  if (operation == 0 && page > 0) --page;
  if (operation == 1 && page + 1 < pages) ++page;
  // Brings a position of -1, as "bf" leaves it, to the first page, and one beyond a list that has
  // become shorter to its last page.
  page = std::clamp(page, 0, pages - 1);
  const auto first = static_cast<std::size_t>(page) * PAGE_ROWS;
  std::vector<std::string> lines;
  for (std::size_t i = first; i < entries.size() && i < first + PAGE_ROWS; ++i) {
    const std::uint32_t entry = entries[i];
    lines.push_back(Line(std::string("BR") + (SeveralNumbers(entry) ? '1' : '0') + "00" + EntryNumber(entry) +
                         SEPARATOR + Utf16Le(EntryName(entry))));
  }
  // Closes the page with a last-page digit and the page number from 0: the third page of 12
  // entries sends two entries and then BP012.
  lines.push_back(Line(std::string("BP0") + (page + 1 == pages ? '1' : '0') + std::to_string(page)));
  return lines;
}

// Branches that append use `out`, a reference into `replies`; those for calls and playback return
// the helper's result whole, so that StartCall's flag is kept.
PhoneReplies PhoneModel::Answer(const std::string& line, const ModuleIdentity& identity) {
  PhoneReplies replies;
  replies.lines = AnswerCommand(line, identity);
  if (!replies.lines.empty()) {
    // Configured: the module names the phone it was connected to last.
    if (StartsWith(line, "ss") && !paired_.empty()) replies.lines.push_back(DeviceLine("DD", paired_.front()));
    return replies;
  }
  std::vector<std::string>& out = replies.lines;
  // What follows the two-letter code, empty for a bare code, so that the prefix branches can use
  // it without a length check.
  const std::string argument = line.size() > 2 ? line.substr(2) : "";
  if (line == "pq") {
    for (const Phone& phone : FoundPhones()) out.push_back(DeviceLine("PQ", phone));
    out.push_back(Line("PS"));
  } else if (line == "ps") {
    out.push_back(Line("PS"));
  } else if (StartsWith(line, "pp")) {
    const auto found = std::find_if(FoundPhones().begin(), FoundPhones().end(),
                                    [&](const Phone& phone) { return phone.address == argument; });
    // An address outside FoundPhones is refused like a failed pairing, with PP0.
    if (pairingSucceeds_ && found != FoundPhones().end()) {
      // Pairing the same phone again is confirmed but does not add it twice.
      if (!FindPaired(found->address)) paired_.push_back(*found);
      out.push_back(Line("PP1" + found->address + Utf16Le(found->name)));
    } else {
      out.push_back(Line("PP0"));
    }
  } else if (StartsWith(line, "df") || StartsWith(line, "dm")) {
    // An address that is not paired gets no reply and leaves connected_ as it was.
    if (const Phone* phone = FindPaired(argument)) {
      connected_ = phone->address;
      out.push_back(DeviceLine(StartsWith(line, "df") ? "DF" : "DM", *phone));
    }
  } else if (line == "fc1" || line == "mc1") {
    // Without a connected phone the request stays unanswered. Taking a link down, below, is
    // confirmed even if it was not up.
    if (!connected_.empty()) {
      (line == "fc1" ? handsFreeUp_ : musicUp_) = true;
      out.push_back(Line(line == "fc1" ? "FC1" : "MC1"));
    }
  } else if (line == "fc0" || line == "mc0") {
    (line == "fc0" ? handsFreeUp_ : musicUp_) = false;
    out.push_back(Line(line == "fc0" ? "FC0" : "MC0"));
  } else if (StartsWith(line, "de")) {
    const bool all = argument == "FFFFFFFFFFFF";
    // Links go down before the phone is removed, so FC0 and MC0 reach the program ahead of DE.
    // Deleting a phone other than the connected one leaves the links alone.
    if (all || argument == connected_) {
      if (handsFreeUp_) out.push_back(Line("FC0"));
      if (musicUp_) out.push_back(Line("MC0"));
      handsFreeUp_ = musicUp_ = false;
      connected_.clear();
    }
    std::erase_if(paired_, [&](const Phone& phone) { return all || phone.address == argument; });
    out.push_back(Line("DE"));
  } else if (line == "qc") {
    out.push_back(Line(std::string("SC") + (handsFreeUp_ ? '1' : '0') + "," + (musicUp_ ? '1' : '0')));
  } else if (line == "qd1" || line == "qd2") {
    for (const Phone& phone : paired_) out.push_back(DeviceLine("SD", phone));
  } else if (StartsWith(line, "fd")) {
    // The number in its 40-byte field, padded with zeros.
    return StartCall(argument.substr(0, argument.find('\0')));
  } else if (line == "fa") {
    // AnswerCall would also accept an outgoing call, so the check here keeps "fa" from answering
    // one that the program itself has placed.
    if (call_ == Call::Incoming) return AnswerCall();
  } else if (line == "fh") {
    return EndCall();
  } else if (line == "ft") {
    return MoveAudio();
  } else if (line == "mt") {
    out = TrackLines();
  } else if (line == "mp" || line == "mu" || line == "ms") {
    return SetPlayState(line == "mp" ? 1 : line == "mu" ? 2 : 0);
  } else if (line == "mf" || line == "mb") {
    return ChangeTrack(line == "mf" ? 1 : -1);
  } else if (StartsWith(line, "mr2") || StartsWith(line, "mr3")) {
    out.push_back(Line("MROK"));
  } else if (line == "bc1" || line == "bs") {
    out.push_back(Line("BS0" + std::to_string(options_.phonebookEntries)));
  } else if (line == "bd") {
    out.push_back(Line("BD1" + std::to_string(options_.phonebookEntries)));
    out.push_back(Line("BD2" + std::to_string(options_.phonebookEntries)));
  } else if (StartsWith(line, "br") && line.size() == 5) {
    // Only the source and operation digits are read; the fifth character just has to be there.
    out = PageLines(line[2] - '0', line[3] - '0');
  } else if (StartsWith(line, "bf")) {
    found_.clear();
    // One before the first page, so that the next "br" with operation 1 shows page 0; starting
    // from 0 it would skip to the second page.
    page_[1] = -1;
    for (std::uint32_t entry = 0; entry < options_.phonebookEntries; ++entry) {
      const std::u16string name = EntryName(entry);
      // A search text longer than the name cannot match, which also keeps the loop inside the
      // name. An empty text matches every entry, and case is ignored: "an" finds Anna.
      bool match = argument.size() <= name.size();
      for (std::size_t i = 0; match && i < argument.size(); ++i) {
        match = std::tolower(static_cast<unsigned char>(argument[i])) == std::tolower(static_cast<int>(name[i] & 0x7F));
      }
      if (match) found_.push_back(entry);
    }
    out.push_back(Line("BF2" + std::to_string(found_.size())));
  }
  // "fk", "bq1" and the rest are taken without a reply.
  return replies;
}

// Replaces whatever call was there. Without a number the program gets FR, and the name is not
// sent.
PhoneReplies PhoneModel::Ring(const std::string& number, const std::u16string& name) {
  call_ = Call::Incoming;
  audioOnPhone_ = false;
  if (number.empty()) return {{Line("FR")}, false};
  return {{Line("FN" + number + SEPARATOR + Utf16Le(name))}, false};
}

// The flag is true when the call is to be answered after callDelayMs; with a delay of 0 the call
// stays outgoing until AnswerCall or EndCall.
PhoneReplies PhoneModel::StartCall(const std::string& number) {
  call_ = Call::Outgoing;
  audioOnPhone_ = false;
  return {{Line("FD" + number)}, options_.callDelayMs != 0};
}

PhoneReplies PhoneModel::AnswerCall() {
  // An answer that comes after the call has ended, or a second one, changes nothing and sends
  // nothing.
  if (call_ == Call::None || call_ == Call::Active) return {};
  call_ = Call::Active;
  return {{Line("FA")}, false};
}

// Serves for refusing an incoming call, giving up an outgoing one and hanging up an active one.
PhoneReplies PhoneModel::EndCall() {
  if (call_ == Call::None) return {};
  call_ = Call::None;
  audioOnPhone_ = false;
  return {{Line("FH")}, false};
}

PhoneReplies PhoneModel::MoveAudio() {
  // The audio can move only in an active call. It starts away from the phone, so the first move
  // gives FT0 and the next FT1.
  if (call_ != Call::Active) return {};
  audioOnPhone_ = !audioOnPhone_;
  return {{Line(audioOnPhone_ ? "FT0" : "FT1")}, false};
}

PhoneReplies PhoneModel::SetLink(bool handsFree, bool up) {
  // With no phone connected, the first paired one is taken, so a link can come up without "df" or
  // "dm"; with none paired nothing happens.
  if (up && connected_.empty() && !paired_.empty()) connected_ = paired_.front().address;
  if (up && connected_.empty()) return {};
  (handsFree ? handsFreeUp_ : musicUp_) = up;
  return {{Line(std::string(handsFree ? "FC" : "MC") + (up ? '1' : '0'))}, false};
}

PhoneReplies PhoneModel::ChangeTrack(int step) {
  const auto count = static_cast<int>(Tracks().size());
  // Wraps both ways. The count is added because % keeps the sign: from track 0, step -1 gives (-1
  // + 3) % 3 = 2, the last of the three.
  track_ = static_cast<std::size_t>(((static_cast<int>(track_) + step) % count + count) % count);
  return {TrackLines(), false};
}

// The state is sent as it stands, without a range check; Answer passes 0 for "ms", 1 for "mp" and
// 2 for "mu".
PhoneReplies PhoneModel::SetPlayState(int state) {
  playState_ = state;
  return {{Line("MS" + std::to_string(state))}, false};
}

}  // namespace sim::btmodule
