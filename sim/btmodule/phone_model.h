#pragma once
// The phones behind the Bluetooth module, as the module's replies show them: the phones paired
// with it and those a search finds, the hands-free and music links, calls out and in, the music
// player and the phonebook. Free of any transport: each command line or control event gives the
// replies (each with its CR LF) the module sends. Names are UTF-16LE of at most 15 characters;
// no name or number holds the byte 0xFF or the pair 0D 0A.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/btmodule/module_model.h"

namespace sim::btmodule {

struct Phone {
  std::string address;  // 12 hexadecimal characters
  std::u16string name;
};

struct Track {
  std::u16string title, artist, album;
  std::uint32_t lengthMs;
};

struct PhoneOptions {
  bool pairedPhone = true;         // one phone is paired at start
  std::uint32_t phonebookEntries = 12;
  std::uint32_t callDelayMs = 3000;  // an outgoing call is answered after this; 0: only by control
};

// What a line or event gives: the replies now and whether the far end answers the call after the
// call delay.
struct PhoneReplies {
  std::vector<std::string> lines;
  bool answerLater = false;
};

class PhoneModel {
 public:
  explicit PhoneModel(const PhoneOptions& options = {});

  // A command line without its CR LF: the handshake's answers, then the phone's.
  PhoneReplies Answer(const std::string& line, const ModuleIdentity& identity);

  // Control events.
  PhoneReplies Ring(const std::string& number, const std::u16string& name);  // FN, or FR without a number
  PhoneReplies StartCall(const std::string& number);                          // dialled on the phone
  PhoneReplies AnswerCall();  // the far end or the phone answers
  PhoneReplies EndCall();
  PhoneReplies MoveAudio();
  PhoneReplies SetLink(bool handsFree, bool up);
  PhoneReplies ChangeTrack(int step);
  PhoneReplies SetPlayState(int state);  // 0 stopped, 1 playing, 2 paused
  void SetPhonebookEntries(std::uint32_t entries) { options_.phonebookEntries = entries; }
  void SetCallDelay(std::uint32_t ms) { options_.callDelayMs = ms; }
  std::uint32_t CallDelay() const { return options_.callDelayMs; }
  void SetPairingSucceeds(bool succeeds) { pairingSucceeds_ = succeeds; }

  // Phones found by a search.
  static const std::vector<Phone>& FoundPhones();
  const std::vector<Phone>& PairedPhones() const { return paired_; }

 private:
  enum class Call { None, Outgoing, Incoming, Active };

  const Phone* FindPaired(const std::string& address) const;
  std::vector<std::string> TrackLines() const;
  std::vector<std::string> PageLines(int source, int operation);

  PhoneOptions options_;
  std::vector<Phone> paired_;
  std::string connected_;  // address of the phone on the links
  bool handsFreeUp_ = false, musicUp_ = false;
  Call call_ = Call::None;
  bool audioOnPhone_ = false;
  std::size_t track_ = 0;
  int playState_ = 0;
  bool pairingSucceeds_ = true;
  // The page last sent of the phonebook (source 0) and of the letter search's result (source 1); -1
  // before the first.
  std::int32_t page_[2] = {-1, -1};
  std::vector<std::uint32_t> found_;  // entries of the letter search
};

// The bytes of a UTF-16 text, little-endian.
std::string Utf16Le(const std::u16string& text);

}  // namespace sim::btmodule
