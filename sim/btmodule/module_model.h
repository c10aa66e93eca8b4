#pragma once
// The Bluetooth module as its line protocol shows it: the answer to each command line. Free of any
// transport, so its rules are tested alone; the simulator (simulator.h) carries it over a
// pseudo-terminal.
#include <cstdint>
#include <string>
#include <vector>

namespace sim::btmodule {

struct ModuleIdentity {
  std::string version = "QLM604V1.0";  // sent after "SF" as it stands
  std::uint8_t address[6] = {0x00, 0x1A, 0x7D, 0xDA, 0x71, 0x13};  // sent after "QA"
};

// The replies, each with its CR LF, to one command line given without its CR LF; none for a line
// the module does not answer.
std::vector<std::string> AnswerCommand(const std::string& line, const ModuleIdentity& identity);

// A line as the simulator logs it: printable ASCII kept, every other byte as \xHH.
std::string EscapeLine(const std::string& bytes);

// The reverse for a reply given as text: \r, \n, \t, \\ and \xHH; empty with `ok` false for a bad
// escape.
std::string UnescapeText(const std::string& text, bool* ok);

}  // namespace sim::btmodule
