#pragma once
// The head every line of the devices' records starts with: "<ms> <sender> ", the unit clock's
// milliseconds and the program's name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devices {

// This process's program name as the records carry it: printable ASCII without blanks, at most
// 64 characters ("Setting").
std::string RecordSenderName();

// "<ms> <sender>"; the rest of the line follows after a blank.
std::string FormatRecordHead(std::uint64_t milliseconds, std::string_view sender);

struct RecordHead {
  std::uint64_t milliseconds;
  std::string sender;
  std::string_view rest;  // the line after the blank that ends the sender
};

// Empty when the line does not start with a number, a blank, a name and a blank or its end.
std::optional<RecordHead> ParseRecordHead(std::string_view line);

// Splits off the text up to the first blank of `rest` (all of it when there is none); `rest`
// keeps what follows that blank.
std::string_view TakeWord(std::string_view* rest);

}  // namespace devices
