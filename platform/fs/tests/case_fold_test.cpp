#include "platform/fs/case_fold.h"

#include <gtest/gtest.h>

#include "platform/fs/utf.h"

namespace fs {
namespace {

struct Pair {
  std::u16string_view a;
  std::u16string_view b;
  bool equal;
};

TEST(CaseFold, ComparesNamesIgnoringCaseOnly) {
  const Pair cases[] = {
      {u"Storage Card", u"storage card", true},
      {u"\u00c9T\u00c9", u"\u00e9t\u00e9", true},            // Latin-1
      {u"\u0141\u00d3D\u0179", u"\u0142\u00f3d\u017a", true},  // Latin Extended-A: even and odd pairs
      {u"\u0416\u0401", u"\u0436\u0451", true},               // Cyrillic
      {u"\u03a3", u"\u03c2", true},                           // capital sigma and final sigma
      {u"\uff33\uff4b", u"\uff53\uff2b", true},               // fullwidth letters
      {u"\u1e9e", u"\u00df", true},                           // capital sharp s
      {u"a", u"\u00e1", false},                               // an accent is no case
      {u"\u00df", u"ss", false},                              // folding keeps the length
      {u"\u0130", u"i", false},                               // dotted capital I has no simple folding
      {u"[", u"{", false},                                    // ASCII punctuation 0x20 apart
      {u"@", u"`", false},
      {u"\U0001F600", u"\U0001F600", true},                   // surrogates compare as they are
      {u"Skin", u"Ski", false},
  };
  for (const Pair& c : cases) {
    EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal) << ToUtf8(c.a) << " / " << ToUtf8(c.b);
  }
}

TEST(CaseFold, FoldedTextIsStableUnderFoldingAgain) {
  // Every unit folds to a unit that folds to itself, or two names equal to a third would differ.
  for (char32_t c = 0; c < 0x10000; ++c) {
    const char16_t folded = FoldCase(static_cast<char16_t>(c));
    ASSERT_EQ(FoldCase(folded), folded) << std::hex << static_cast<unsigned>(c);
  }
}

}  // namespace
}  // namespace fs
