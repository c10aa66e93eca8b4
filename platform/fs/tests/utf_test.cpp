#include "platform/fs/utf.h"

#include <gtest/gtest.h>

namespace fs {
namespace {

struct Both {
  std::u16string utf16;
  std::string utf8;
};

TEST(Utf, WellFormedTextConvertsBothWays) {
  const Both cases[] = {
      {u"", ""},
      {u"Radio.inf", "Radio.inf"},
      {u"\u00e9t\u00e9", "\xc3\xa9t\xc3\xa9"},             // two-byte forms
      {u"\u8bbe\u7f6e", "\xe8\xae\xbe\xe7\xbd\xae"},       // three-byte forms
      {u"\U0001F600", "\xf0\x9f\x98\x80"},                 // a surrogate pair
      {std::u16string(1, u'\0'), std::string(1, '\0')},   // NUL is a character too
      {u"\uFFFD", "\xef\xbf\xbd"},
  };
  for (const Both& c : cases) {
    EXPECT_EQ(ToUtf8(c.utf16), c.utf8);
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16);
    EXPECT_TRUE(IsValidUtf8(c.utf8));
  }
}

TEST(Utf, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf8(u"a\xD800" "b"), "a\xef\xbf\xbd" "b");
  EXPECT_EQ(ToUtf8(u"\xDC00"), "\xef\xbf\xbd");
  EXPECT_EQ(ToUtf8(u"x\xD83D"), "x\xef\xbf\xbd");  // high surrogate at the end
}

TEST(Utf, MalformedBytesBecomeReplacementCharacters) {
  struct Bad {
    std::string utf8;
    std::u16string utf16;
  };
  const Bad cases[] = {
      {"\x80", u"\uFFFD"},                        // a lone continuation byte
      {"\xc3", u"\uFFFD"},                        // cut off at the end
      {"\xc3" "a", u"\uFFFD" "a"},                // cut off by an ASCII byte, which survives
      {"\xc0\xaf", u"\uFFFD\uFFFD"},              // overlong '/'
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},    // an encoded surrogate
      {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xff", u"\uFFFD"},
  };
  for (const Bad& c : cases) {
    EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    EXPECT_FALSE(IsValidUtf8(c.utf8)) << testing::PrintToString(c.utf8);
  }
}

}  // namespace
}  // namespace fs
