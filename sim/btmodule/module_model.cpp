/*
 * Turns a handshake command line into the module's reply, and converts reply bytes to readable
 * text and back. AnswerCommand keeps no state, so it accepts commands in any order; an empty
 * result tells the caller that the line is not one of these. EscapeLine's output can be fed to
 * UnescapeText to get the same bytes again.
 */
#include "sim/btmodule/module_model.h"

#include <cstdio>
#include <string_view>

namespace sim::btmodule {
namespace {

bool StartsWith(const std::string& line, std::string_view head) { return line.rfind(head, 0) == 0; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::vector<std::string> AnswerCommand(const std::string& line, const ModuleIdentity& identity) {
  // The handshake's commands, each answered with the upper-case code of its command.
  if (line == "so") return {"SO\r\n"};
  if (StartsWith(line, "sn")) return {"SN\r\n"};
  if (StartsWith(line, "sv")) return {"SV\r\n"};
  if (StartsWith(line, "sp")) return {"SP\r\n"};
  if (line == "qf") return {"SF" + identity.version + "\r\n"};
  // The length is given because the address is raw bytes and may hold zeros; the default one
  // starts with a zero, where a C string would end.
  if (line == "qa") return {"QA" + std::string(reinterpret_cast<const char*>(identity.address), 6) + "\r\n"};
  if (StartsWith(line, "ss")) return {"SS\r\n"};
  return {};
}

std::string EscapeLine(const std::string& bytes) {
  std::string out;
  // Unsigned, so that 0xFF prints as \xFF and is not sign-extended to eight digits. The backslash
  // is escaped too, which keeps the text reversible.
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// An empty text succeeds with an empty result, so callers must look at `ok` to tell it from a bad
// escape.
std::string UnescapeText(const std::string& text, bool* ok) {
  *ok = false;
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= text.size()) return {};
    switch (text[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      case 'x': {
        // Exactly two digits are taken: \x414 gives "A" and then "4", while \x4 at the end of the
        // text is refused.
        const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return {};
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return {};
    }
  }
  *ok = true;
  return out;
}

}  // namespace sim::btmodule
