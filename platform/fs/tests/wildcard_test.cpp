#include "platform/fs/wildcard.h"

#include <gtest/gtest.h>

#include "platform/fs/utf.h"

namespace fs {
namespace {

struct Case {
  std::u16string_view pattern;
  std::u16string_view name;
  bool matches;
};

TEST(Wildcard, MatchesNamesAsTheProgramsSearchThem) {
  const Case cases[] = {
      // "*.*" is every name, with a dot or without.
      {u"*.*", u"firmware.bin", true},
      {u"*.*", u"README", true},
      {u"*.*", u".hidden", true},
      {u"*.*", u"a.b.c", true},
      {u"*", u"anything.at.all", true},
      // Extensions, ignoring case; the star may match nothing.
      {u"*.bin", u"MCU_V12.BIN", true},
      {u"*.bin", u".BIN", true},
      {u"*.bin", u"mcu.bin.bak", false},
      {u"*.bin", u"mcubin", false},
      {u"*.dfu", u"OPP_Upgrade.dfu", true},
      {u"*.DFU", u"opp_upgrade.dfu", true},
      // "name.*" also finds the bare name, but nothing longer.
      {u"readme.*", u"readme", true},
      {u"readme.*", u"README.TXT", true},
      {u"readme.*", u"readme2", false},
      // '?' is exactly one character.
      {u"?", u"a", true},
      {u"?", u"", false},
      {u"?", u"ab", false},
      {u"app?.vrk", u"app1.vrk", true},
      {u"app?.vrk", u"app.vrk", false},
      {u"??.inf", u"bg.inf", true},
      // Several stars need backtracking.
      {u"*a*b*c", u"xxaxxbxxbxxc", true},
      {u"*a*b*c", u"xxaxxcxxb", false},
      {u"a*a*a", u"aaa", true},
      {u"a*a*a", u"aa", false},
      // No wildcard: the name itself, ignoring case.
      {u"OPP_Upgrade.dfu", u"opp_upgrade.DFU", true},
      {u"OPP_Upgrade.dfu", u"OPP_Upgrade.dfu2", false},
      {u"Skin", u"SKIN", true},
      {u"\u0416\u0443\u0440\u043d\u0430\u043b.*", u"\u0436\u0443\u0440\u043d\u0430\u043b.TXT", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.matches) << ToUtf8(c.pattern) << " vs " << ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace fs
