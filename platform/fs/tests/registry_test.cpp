/*
 * Drives RegistryKey against a registry file in a temporary unit root: typed reads and writes,
 * changes made by child processes, and files that are damaged beforehand. Each test makes its root
 * before it opens a key, because the store is found through the process-wide unit root. The
 * damaged files are put in place directly on the host, and the tests then look at stderr, at the
 * registry file and at the copy that was set aside.
 */
#include "platform/fs/registry.h"

#include <gtest/gtest.h>

#include "platform/fs/registry_text.h"
#include "platform/fs/tests/child_process.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/unit_root.h"
#include "platform/fs/utf.h"

namespace fs {
namespace {

constexpr std::u16string_view kTouch = u"HARDWARE\\DEVICEMAP\\TOUCH";

// Opens the key anew at each call. A missing key or a failed read gives "<unread>", so neither can
// pass for an empty value.
std::u16string ReadString(std::u16string_view keyPath, std::u16string_view name) {
  std::u16string value = u"<unread>";
  const std::optional<RegistryKey> key = RegistryKey::Open(keyPath);
  if (key) key->ReadString(name, value);
  return value;
}

TEST(Registry, AFreshUnitHasThePathOfItsUpdateFolder) {
  testing::TempUnitRoot root;
  // No registry file exists yet, so this value comes from the seeded defaults.
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");
  EXPECT_EQ(ReadString(u"IDENT", u"path"), u"604@@ARM");  // keys and values ignore case
  EXPECT_FALSE(root.Has("registry"));                      // reading writes nothing
}

TEST(Registry, AMissingKeyAndAMissingValueAreToldApart) {
  testing::TempUnitRoot root;
  // Starts as the opposite of the expected result, so the check below proves that Open set it.
  RegResult why = RegResult::Ok;
  EXPECT_EQ(RegistryKey::Open(kTouch, &why), std::nullopt);
  EXPECT_EQ(why, RegResult::NoKey);

  std::optional<RegistryKey> touch = RegistryKey::Create(kTouch, &why);
  ASSERT_TRUE(touch);
  EXPECT_EQ(why, RegResult::Ok);
  std::u16string value = u"kept";
  // A read that finds no value leaves its output as it was, so a caller can preload a default.
  EXPECT_EQ(touch->ReadString(u"CalibrationData", value), RegResult::NoValue);
  EXPECT_EQ(value, u"kept");
  EXPECT_TRUE(RegistryKey::Open(u"hardware\\devicemap\\touch"));
  EXPECT_TRUE(RegistryKey::Open(u"HARDWARE"));  // parents come with their children

  ASSERT_EQ(touch->WriteString(u"CalibrationData", u"1,2"), RegResult::Ok);
  EXPECT_EQ(touch->DeleteValue(u"calibrationdata"), RegResult::Ok);
  EXPECT_EQ(touch->DeleteValue(u"CalibrationData"), RegResult::NoValue);
  EXPECT_EQ(touch->ReadString(u"CalibrationData", value), RegResult::NoValue);
}

TEST(Registry, CalibrationWrittenByOneProcessIsReadByAnother) {
  testing::TempUnitRoot root;
  // The exit code carries the child's result, since a failed expectation recorded in the child
  // would not reach this process.
  const int child = testing::InChildProcess([] {
    std::optional<RegistryKey> touch = RegistryKey::Create(kTouch);
    return touch && touch->WriteString(u"CalibrationData", u"1021,1002 520,510 1500,1492") == RegResult::Ok ? 0 : 1;
  });
  ASSERT_EQ(child, 0);
  EXPECT_EQ(ReadString(kTouch, u"CalibrationData"), u"1021,1002 520,510 1500,1492");
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");  // the seed was written along

  // And back: a change here reaches a child that reads it.
  ASSERT_EQ(RegistryKey::Open(kTouch)->WriteString(u"CalibrationData", u"7,7"), RegResult::Ok);
  EXPECT_EQ(testing::InChildProcess([] { return ReadString(kTouch, u"CalibrationData") == u"7,7" ? 0 : 1; }), 0);
}

// Two processes each add 40 values to the same key. A write that put back a tree read before the
// other's change would drop values, so finding all 80 shows that each change builds on what the
// file holds by then.
TEST(Registry, ConcurrentWritersLoseNoUpdate) {
  testing::TempUnitRoot root;
  ASSERT_TRUE(RegistryKey::Create(kTouch));
  constexpr int kValuesEach = 40;
  auto writer = [](char16_t prefix) {
    return [prefix] {
      std::optional<RegistryKey> key = RegistryKey::Open(kTouch);
      for (int i = 0; key && i < kValuesEach; ++i) {
        // The prefix keeps the two sets of names apart, a0 to a39 and b0 to b39, so neither child
        // overwrites the other's values.
        const std::u16string name = std::u16string(1, prefix) + ToUtf16(std::to_string(i));
        if (key->WriteDword(name, static_cast<std::uint32_t>(i)) != RegResult::Ok) return 1;
      }
      return key ? 0 : 1;
    };
  };
  // Both children start before either is waited for; a wait in between would run them one after
  // the other and nothing would compete.
  const pid_t a = testing::StartChild(writer(u'a'));
  const pid_t b = testing::StartChild(writer(u'b'));
  ASSERT_EQ(testing::WaitForChild(a), 0);
  ASSERT_EQ(testing::WaitForChild(b), 0);

  const std::optional<RegistryKey> key = RegistryKey::Open(kTouch);
  ASSERT_TRUE(key);
  for (char16_t prefix : {u'a', u'b'}) {
    for (int i = 0; i < kValuesEach; ++i) {
      std::uint32_t value = 0;
      const std::u16string name = std::u16string(1, prefix) + ToUtf16(std::to_string(i));
      EXPECT_EQ(key->ReadDword(name, value), RegResult::Ok) << ToUtf8(name);
      EXPECT_EQ(value, static_cast<std::uint32_t>(i));
    }
  }
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");
}

TEST(Registry, TypedReadsCheckTypeAndRoom) {
  testing::TempUnitRoot root;
  std::optional<RegistryKey> ident = RegistryKey::Open(u"\\Ident");
  ASSERT_TRUE(ident);
  ASSERT_EQ(ident->WriteDword(u"Count", 42), RegResult::Ok);
  const std::vector<std::uint8_t> blob{1, 2, 3, 4};
  ASSERT_EQ(ident->WriteBinary(u"Blob", blob), RegResult::Ok);

  std::u16string text = u"kept";
  std::uint32_t dword = 7;
  std::vector<std::uint8_t> bytes;
  // "604@@ARM" needs 18 bytes with its terminator.
  EXPECT_EQ(ident->ReadString(u"Path", text, 17), RegResult::TooSmall);
  // A refused read must not touch the output, neither for lack of room here nor for a wrong type
  // below.
  EXPECT_EQ(text, u"kept");
  // Eight characters and the terminator are nine UTF-16 units of two bytes, so 18 is the exact fit
  // and 17 is one byte short.
  EXPECT_EQ(ident->ReadString(u"Path", text, 18), RegResult::Ok);
  EXPECT_EQ(text, u"604@@ARM");
  EXPECT_EQ(ident->ReadString(u"Count", text), RegResult::WrongType);
  EXPECT_EQ(ident->ReadDword(u"Path", dword), RegResult::WrongType);
  EXPECT_EQ(dword, 7u);
  EXPECT_EQ(ident->ReadDword(u"Count", dword), RegResult::Ok);
  EXPECT_EQ(dword, 42u);
  // Binary data has no terminator to count, so four bytes fit in a room of exactly 4.
  EXPECT_EQ(ident->ReadBinary(u"Blob", bytes, 3), RegResult::TooSmall);
  EXPECT_EQ(ident->ReadBinary(u"Blob", bytes, 4), RegResult::Ok);
  EXPECT_EQ(bytes, blob);
  // A write replaces a value of another type.
  ASSERT_EQ(ident->WriteString(u"count", u"now text"), RegResult::Ok);
  // The write named it "count", so this also shows that another spelling reaches the same value
  // and adds no second one.
  EXPECT_EQ(ident->ReadString(u"Count", text), RegResult::Ok);
  EXPECT_EQ(text, u"now text");
}

TEST(Registry, RefusesBadKeyPathsAndAMissingUnit) {
  testing::TempUnitRoot root;
  const std::u16string longPath = std::u16string(127, u'k') + u"\\" + std::u16string(128, u'k');  // 256 units
  // In turn: an empty path, separators alone, a control character, a lone surrogate, and two paths
  // that are too long. In longPath the names have 127 and 128 units and the separator brings the
  // sum to 256, so the limit holds for the whole path and not for each name.
  const std::u16string bad[] = {u"", u"\\", u"\\\\", u"A\x01" u"B", u"A\\\xD800", std::u16string(256, u'k'), longPath};
  for (const std::u16string& path : bad) {
    RegResult why = RegResult::Ok;
    EXPECT_EQ(RegistryKey::Create(path, &why), std::nullopt);
    EXPECT_EQ(why, RegResult::BadName);
    // Open must give the same reason as Create, so that a bad path is not mistaken for a missing
    // key.
    EXPECT_EQ(RegistryKey::Open(path, &why), std::nullopt);
    EXPECT_EQ(why, RegResult::BadName);
  }
  // 255 units, the longest path.
  EXPECT_TRUE(RegistryKey::Create(std::u16string(127, u'k') + u"\\" + std::u16string(127, u'k')));
  std::optional<RegistryKey> ident = RegistryKey::Open(u"\\Ident");
  ASSERT_TRUE(ident);
  // Takes the unit root away while ident is still open. Its write must then fail too, which shows
  // that a key does not hold on to the root it was opened under.
  SetUnitRoot("");
  RegResult why = RegResult::Ok;
  EXPECT_EQ(RegistryKey::Open(u"\\Ident", &why), std::nullopt);
  EXPECT_EQ(why, RegResult::StoreFailed);
  EXPECT_EQ(ident->WriteString(u"Path", u"x"), RegResult::StoreFailed);
}

// Starts each test with a registry file whose third line lacks its closing quote. Sound values
// stand before it in the same key and after it in another, so the tests can tell whether reading
// goes on past the bad line.
class DamagedRegistry : public ::testing::Test {
 protected:
  static constexpr const char* kDamaged =
      "[Ident]\n"
      "\"Path\" = string \"604@@ARM\"\n"
      "\"Broken\" = string \"no end\n"
      "[HARDWARE\\DEVICEMAP\\TOUCH]\n"
      "\"CalibrationData\" = string \"1,2,3\"\n";

  DamagedRegistry() { root.MakeFile("registry", kDamaged); }

  testing::TempUnitRoot root;
};

TEST_F(DamagedRegistry, IsReportedOnceAndReadsWhatIsSoundWithoutBeingRewritten) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");
  const std::string firstRead = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(firstRead.find("registry"), std::string::npos);
  EXPECT_NE(firstRead.find("damaged"), std::string::npos);
  EXPECT_NE(firstRead.find("line 3"), std::string::npos) << firstRead;

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadString(kTouch, u"CalibrationData"), u"1,2,3");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the same file is not reported again
  // Reading alone leaves the disk as it was; the damaged file is set aside only by a change, as in
  // the next test.
  EXPECT_EQ(root.Content("registry"), kDamaged);
  EXPECT_FALSE(root.Has("registry.damaged"));
}

TEST_F(DamagedRegistry, TheNextChangeKeepsTheDamagedFileAndWritesTheSoundPartWithIt) {
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(RegistryKey::Open(kTouch)->WriteString(u"CalibrationData", u"4,5,6"), RegResult::Ok);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("registry.damaged"), std::string::npos) << log;

  // The broken line is not carried into the new file, so this exact copy is the one place where
  // its text survives.
  EXPECT_EQ(root.Content("registry.damaged"), kDamaged);
  const ParsedRegistry rewritten = ParseRegistryText(root.Content("registry"));
  EXPECT_TRUE(rewritten.problems.empty());
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");
  EXPECT_EQ(ReadString(kTouch, u"CalibrationData"), u"4,5,6");
}

TEST_F(DamagedRegistry, AnOversizedFileReadsAsEmptyAndIsKeptWhole) {
  // Adds 2,097,152 characters to pass the size limit. They follow a line end and so form one
  // comment line, which leaves the size as the new reason for refusal.
  const std::string huge = std::string(kDamaged) + std::string(2 << 20, '#');
  root.MakeFile("registry", huge);
  ::testing::internal::CaptureStderr();
  RegResult why = RegResult::Ok;
  EXPECT_EQ(RegistryKey::Open(u"\\Ident", &why), std::nullopt);
  // Even the seeded key is absent: a file that is too large counts as an empty registry, not as a
  // fresh unit, so the key has to be created again.
  EXPECT_EQ(why, RegResult::NoKey);
  std::optional<RegistryKey> key = RegistryKey::Create(u"\\Ident");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->WriteString(u"Path", u"604@@ARM"), RegResult::Ok);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(root.Content("registry.damaged"), huge);
  EXPECT_EQ(ReadString(u"\\Ident", u"Path"), u"604@@ARM");
}

}  // namespace
}  // namespace fs
