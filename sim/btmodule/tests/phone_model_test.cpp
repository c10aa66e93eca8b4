// The phone behind the simulated module, free of its transport: the replies to each command line
// and control event.
#include <gtest/gtest.h>

#include "sim/btmodule/phone_model.h"
#include "sim/btmodule/simulator.h"

namespace sim::btmodule {
namespace {

// The address is text, twelve hex digits, while the name is UTF-16 with the low byte first and so
// holds zero bytes; both are joined without a separator.
const std::string kPaired = "0C1D2E3F4A5B";
const std::string kPairedName = Utf16Le(u"Pixel of Mia");

// Gives only the reply lines; whether an answer is to follow later has to be asked of Answer
// itself.
std::vector<std::string> Replies(PhoneModel& phone, const std::string& line) {
  return phone.Answer(line, ModuleIdentity{}).lines;
}

TEST(PhoneModelTest, EachCommandIsAnsweredAsAPhoneBehindTheModuleAnswersIt) {
  // Seven entries read five at a time make one full page and one of two, so the paging cases reach
  // a last page and can ask beyond it.
  PhoneModel phone({.pairedPhone = true, .phonebookEntries = 7, .callDelayMs = 1000});
  const std::string found = "5A4B3C2D1E0F";
  // The cases share one phone and depend on their order. "qc" gives SC0,0 at first and SC1,1 once
  // "fc1" and "mc1" have run, and "qd1" lists the second phone only because "pp" paired it just
  // before. A new case can change what the later ones get. The number after "fd" is filled up with
  // zero bytes to 40 (7 + 33), and the reply leaves the filling out.
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"ss0101", {"SS\r\n", "DD00" + kPaired + kPairedName + "\r\n"}},
      {"qc", {"SC0,0\r\n"}},
      {"df" + kPaired, {"DF00" + kPaired + kPairedName + "\r\n"}},
      {"fc1", {"FC1\r\n"}},
      {"dm" + kPaired, {"DM00" + kPaired + kPairedName + "\r\n"}},
      {"mc1", {"MC1\r\n"}},
      {"qc", {"SC1,1\r\n"}},
      {"pq",
       {"PQ00" + found + Utf16Le(u"J\u00fcrgen's phone") + "\r\n", "PQ00A1B2C3D4E5F6" + Utf16Le(u"Car kit test") + "\r\n",
        "PS\r\n"}},
      {"pp" + found, {"PP1" + found + Utf16Le(u"J\u00fcrgen's phone") + "\r\n"}},
      {"qd1", {"SD00" + kPaired + kPairedName + "\r\n", "SD00" + found + Utf16Le(u"J\u00fcrgen's phone") + "\r\n"}},
      {"de" + found, {"DE\r\n"}},
      {"fd" + std::string("0301234") + std::string(33, '\0'), {"FD0301234\r\n"}},
      {"fh", {"FH\r\n"}},
      {"fk5", {}},
      {"mp", {"MS1\r\n"}},
      {"mu", {"MS2\r\n"}},
      {"mr2n", {"MROK\r\n"}},
      {"bs", {"BS07\r\n"}},
      {"bd", {"BD17\r\n", "BD27\r\n"}},
      {"bq1", {}},
      // The digit 1 for an entry with several numbers; BP: an unread byte, 1 on the last page, the page.
      // "br": operation 1 the next page (the first before any), 2 the last page again, 0 the previous.
      {"br015", {"BR000" + std::string("01705551000") + "\xFF" + Utf16Le(u"Anna") + "\r\n",
                 "BR000" + std::string("01705551001") + "\xFF" + Utf16Le(u"Ben") + "\r\n",
                 "BR100" + std::string("01705551002") + "\xFF" + Utf16Le(u"Carla") + "\r\n",
                 "BR000" + std::string("01705551003") + "\xFF" + Utf16Le(u"David") + "\r\n",
                 "BR000" + std::string("01705551004") + "\xFF" + Utf16Le(u"Eva") + "\r\n", "BP000\r\n"}},
      {"br015", {"BR100" + std::string("01705551005") + "\xFF" + Utf16Le(u"Felix") + "\r\n",
                 "BR000" + std::string("01705551006") + "\xFF" + Utf16Le(u"Greta") + "\r\n", "BP011\r\n"}},
      {"br015", {"BR100" + std::string("01705551005") + "\xFF" + Utf16Le(u"Felix") + "\r\n",
                 "BR000" + std::string("01705551006") + "\xFF" + Utf16Le(u"Greta") + "\r\n", "BP011\r\n"}},
      {"br025", {"BR100" + std::string("01705551005") + "\xFF" + Utf16Le(u"Felix") + "\r\n",
                 "BR000" + std::string("01705551006") + "\xFF" + Utf16Le(u"Greta") + "\r\n", "BP011\r\n"}},
      {"br005", {"BR000" + std::string("01705551000") + "\xFF" + Utf16Le(u"Anna") + "\r\n",
                 "BR000" + std::string("01705551001") + "\xFF" + Utf16Le(u"Ben") + "\r\n",
                 "BR100" + std::string("01705551002") + "\xFF" + Utf16Le(u"Carla") + "\r\n",
                 "BR000" + std::string("01705551003") + "\xFF" + Utf16Le(u"David") + "\r\n",
                 "BR000" + std::string("01705551004") + "\xFF" + Utf16Le(u"Eva") + "\r\n", "BP000\r\n"}},
      {"bfan", {"BF21\r\n"}},
      {"br115", {"BR000" + std::string("01705551000") + "\xFF" + Utf16Le(u"Anna") + "\r\n", "BP010\r\n"}},
      {"fc0", {"FC0\r\n"}},
  };
  for (const auto& [line, replies] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(Replies(phone, line), replies);
  }
  // With a call delay set, dialling also asks for a later answer. The number field is again 40
  // bytes, 3 digits and 37 zero bytes.
  EXPECT_TRUE(phone.Answer("fd112" + std::string(37, '\0'), ModuleIdentity{}).answerLater);
  phone.SetPairingSucceeds(false);
  // A failed pairing answers with the bare PP0, without the address or name that a successful one
  // gives.
  EXPECT_EQ(Replies(phone, "ppA1B2C3D4E5F6"), std::vector<std::string>{"PP0\r\n"});
}

TEST(PhoneModelTest, TheEventsOfTheCallAndTheMusicGiveTheirReplies) {
  PhoneModel phone;
  // The byte 0xFF parts the number from the name, since neither has a fixed length.
  EXPECT_EQ(phone.Ring("0301234", u"Zo\u00eb").lines, std::vector<std::string>{"FN0301234\xFF" + Utf16Le(u"Zo\u00eb") + "\r\n"});
  EXPECT_EQ(Replies(phone, "fa"), std::vector<std::string>{"FA\r\n"});
  // Each call moves the audio to the other side, so two calls in a row give FT0 and then FT1.
  EXPECT_EQ(phone.MoveAudio().lines, std::vector<std::string>{"FT0\r\n"});
  EXPECT_EQ(phone.MoveAudio().lines, std::vector<std::string>{"FT1\r\n"});
  EXPECT_EQ(phone.EndCall().lines, std::vector<std::string>{"FH\r\n"});
  // The first EndCall has already ended the call, so a second one has nothing to report.
  EXPECT_TRUE(phone.EndCall().lines.empty()) << "no call";
  // A caller without number and name is announced by FR alone, with no empty fields.
  EXPECT_EQ(phone.Ring("", u"").lines, std::vector<std::string>{"FR\r\n"});
  EXPECT_EQ(phone.SetLink(false, true).lines, std::vector<std::string>{"MC1\r\n"});
  // A change of track is told in nine lines, and the test looks closely at the first, the fourth
  // and the last.
  const auto track = phone.ChangeTrack(-1).lines;
  ASSERT_EQ(track.size(), 9u);
  EXPECT_EQ(track[0], "MP1" + Utf16Le(u"Tunnel") + "\r\n");
  EXPECT_EQ(track[3], "MP43\r\n");
  EXPECT_EQ(track[8], "MPF1F\r\n");
  // No name or number holds 0xFF but the separator, and none the pair CR LF.
  for (const std::string& line : track) {
    EXPECT_EQ(line.find('\xFF'), std::string::npos);
    // The first CR LF found must be the one that ends the line. A name could break this: the
    // character U+0A0D is stored as the bytes 0D 0A, and a reader would end the line there.
    EXPECT_EQ(line.find("\r\n"), line.size() - 2);
  }
}

TEST(PhoneModelTest, ControlRequestsReachThePhone) {
  // The simulator is never started: HandleControl is called directly, so no pseudo-terminal or
  // control endpoint takes part.
  BtModuleSimulator simulator;
  EXPECT_TRUE(simulator.HandleControl("phonebook 40").ok);
  EXPECT_TRUE(simulator.HandleControl("calldelay 0").ok);
  EXPECT_TRUE(simulator.HandleControl("pairing fail").ok);
  EXPECT_TRUE(simulator.HandleControl("linkup music").ok);
  // These two have a known verb but an unknown argument, which must be refused just as an unknown
  // verb is.
  EXPECT_FALSE(simulator.HandleControl("linkup radio").ok);
  EXPECT_FALSE(simulator.HandleControl("track sideways").ok);
}

}  // namespace
}  // namespace sim::btmodule
