/*
 * Looks up a program's file and window title in one constant table; the returned views point at
 * string literals, so they stay valid for the whole run.
 */
#include "corvane/program_table.h"

namespace {

struct ProgramEntry {
  std::u16string_view file;
  std::u16string_view title;
};

// By ProgramIndex; 5, the navigation program, has neither.
constexpr ProgramEntry kPrograms[PROGRAM_SLOT_COUNT] = {
    {},
    {u"\\NandStore\\VRN\\Setting.exe", u"Setting"},
    {u"\\NandStore\\VRN\\Tuner.exe", u"Tuner"},
    {u"\\NandStore\\VRN\\BlueTooth.exe", u"Bluetooth"},
    {u"\\NandStore\\VRN\\Movix.exe", u"Movix"},
    {},
    {u"\\NandStore\\VRN\\Demo.exe", u"Demo"},
};

}  // namespace

std::u16string_view ProgramFile(unsigned program) {
  // An index of PROGRAM_SLOT_COUNT or more gives an empty view instead of reading past the table.
  return program < PROGRAM_SLOT_COUNT ? kPrograms[program].file : std::u16string_view();
}

std::u16string_view ProgramTitle(unsigned program) {
  return program < PROGRAM_SLOT_COUNT ? kPrograms[program].title : std::u16string_view();
}
