// The unit's software name read from the registry into a caller's buffer.
#include "services/os_version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fs/registry.h"
#include "platform/fs/tests/temp_unit_root.h"

namespace {

// A buffer of `capacity` units with a marked unit after it, filled by GetOSVersion.
struct NameBuffer {
  // Only the first `capacity` units are zeroed, as callers do; the last stays '#', so a write past
  // the given room shows in MarkKept.
  explicit NameBuffer(std::size_t capacity) : units(capacity + 1, u'#') { std::fill_n(units.begin(), capacity, u'\0'); }
  // Needs a zero somewhere in the units: the mark is no terminator, so the text would otherwise be
  // read past the vector's end.
  std::u16string Text() const { return std::u16string(units.data()); }
  bool MarkKept() const { return units.back() == u'#'; }
  std::vector<char16_t> units;
};

class OsVersionTest : public ::testing::Test {
 protected:
  // Returns void because ASSERT_EQ returns from the function it stands in; a failure here ends
  // this helper, not the test that called it.
  static void SetIdentPath(std::u16string_view path) {
    ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->WriteString(IDENT_PATH_VALUE, path), fs::RegResult::Ok);
  }
  // The unit log's lines that end with `text`.
  std::vector<std::string> LogLinesEndingWith(const std::string& text) const {
    std::istringstream log(root_.Content("unit.log"));
    std::vector<std::string> found;
    for (std::string line; std::getline(log, line);) {
      // Comparing the end lets the log put what it likes before the text, and keeps the codes
      // apart: a line ending in "= 234" does not end in "= 2".
      if (line.ends_with(text)) found.push_back(line);
    }
    return found;
  }
  bool LogHas(const std::string& text) const { return root_.Content("unit.log").find(text) != std::string::npos; }

  fs::testing::TempUnitRoot root_;
};

TEST_F(OsVersionTest, CopiesAtMostTheRoomLessOneAndEndsTheText) {
  const std::u16string longest(31, u'x');  // 62 bytes and the terminator: the most that is read
  // "604@@ARM" has 8 units: room for 9 just holds it with its zero, 4 leaves "604" and 1 leaves
  // nothing but the zero. The 31-unit text loses two units in 30 and fits exactly in 32.
  struct Case {
    std::u16string_view value;
    std::size_t capacity;
    std::u16string_view text;
  } cases[] = {
      {u"604@@ARM", 30, u"604@@ARM"}, {u"604@@ARM", 9, u"604@@ARM"}, {u"604@@ARM", 4, u"604"},
      {u"604@@ARM", 1, u""},          {longest, 30, std::u16string_view(longest).substr(0, 29)},
      {longest, 32, longest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value.size()) + " units into " + std::to_string(c.capacity));
    SetIdentPath(c.value);
    NameBuffer buffer(c.capacity);
    GetOSVersion(buffer.units.data(), c.capacity);
    EXPECT_EQ(buffer.Text(), c.text);
    EXPECT_TRUE(buffer.MarkKept()) << "nothing past the caller's room";
  }
  // A text that was cut still counts as a good read, so no debug line may appear for any case
  // above.
  EXPECT_FALSE(LogHas("GetOSVersion"));
}

TEST_F(OsVersionTest, LeavesTheBufferWhenTheValueCannotBeRead) {
  // 32 units and the zero take 66 bytes, over the 64 allowed, hence 234; a number where text is
  // expected gives 13. The last case deletes the value the earlier ones wrote, so it has to stay
  // behind them.
  struct Case {
    std::function<void()> value;
    const char* line;
  } cases[] = {
      {[] { SetIdentPath(std::u16string(32, u'y')); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 234"},
      {[] { ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->WriteDword(IDENT_PATH_VALUE, 604), fs::RegResult::Ok); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 13"},
      {[] { ASSERT_EQ(fs::RegistryKey::Create(IDENT_KEY)->DeleteValue(IDENT_PATH_VALUE), fs::RegResult::Ok); },
       "GetOSVersion : Failed to read HKEY_LOCAL_MACHINE\\Path, errorcode = 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.value();
    NameBuffer kept(30);
    // A unit set beforehand tells a buffer left alone from one that was emptied; the zeros after
    // it end the text.
    kept.units[0] = u'k';
    GetOSVersion(kept.units.data(), 30);
    EXPECT_EQ(kept.Text(), u"k");
    // The log gathers the lines of all three cases, but their codes differ, so exactly one line
    // matches at this point.
    EXPECT_EQ(LogLinesEndingWith(c.line).size(), 1u);
  }
}

}  // namespace
