#pragma once
// The check every record line of the sample skin passes before it is written: the line must reach
// the unit's reader whole and be read into the fields it names.
#include <optional>
#include <string>
#include <string_view>

#include "skin/generator/record_syntax.h"

namespace skingen {

// The record of one line "<...../>", or nothing with the reason in *fault when the reader would
// lose it or misread it:
// - ";" or "<!" anywhere makes the reader skip the line as a comment, so the record is lost and
//   every later entry moves up one place;
// - more than 255 UTF-16 units do not fit the reader's buffers;
// - a tab or control character is not a separator to the reader;
// - the line must start with "<" and end with the record's only "/>";
// - the first word must be a record keyword exactly, the further words Key=value with the record
//   type's keys in order, no more and no fewer;
// - names, ids and fonts at most 31 units (see NameFault), colours 0..255, numbers in range.
std::optional<Record> CheckRecordLine(std::string_view line, std::string* fault);

}  // namespace skingen
