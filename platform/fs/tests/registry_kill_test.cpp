// A process killed while it changes a registry value (the pairing PIN, as BlueTooth's and
// Setting's reads write it): the registry file holds the value before or after the change, whole,
// and no process later finds it damaged.
#include <gtest/gtest.h>

#include "platform/fs/file_read.h"
#include "platform/fs/registry.h"
#include "platform/fs/registry_store.h"
#include "platform/fs/tests/kill_harness.h"
#include "platform/fs/tests/temp_unit_root.h"
#include "platform/fs/unit_layout.h"

namespace fs {
namespace {

constexpr std::u16string_view kKey = u"\\Bluetooth";
constexpr std::u16string_view kValue = u"PairingPin";
constexpr std::u16string_view kPins[] = {u"2947", u"81726354"};

// The registry file as it is after writing the PIN.
testing::FileBytes RegistryWith(std::u16string_view pin) {
  EXPECT_EQ(RegistryKey::Create(kKey)->WriteString(kValue, pin), RegResult::Ok);
  return ReadWholeFile(RegistryFilePath(), 1 << 20).value_or(testing::FileBytes{});
}

TEST(RegistryKillTest, AKilledWriterLeavesTheValueBeforeOrAfterItsChange) {
  testing::TempUnitRoot root;
  const testing::FileBytes versions[] = {RegistryWith(kPins[0]), RegistryWith(kPins[1])};
  ASSERT_NE(versions[0], versions[1]);
  testing::ExpectNoDamage(
      {.rounds = testing::KillRounds(100),
       .seed = 1403,
       .write = [](unsigned n) { RegistryKey::Open(kKey)->WriteString(kValue, kPins[n % 2]); },
       .check = [&]() -> std::string {
         std::string fault = testing::FindFileFault(RegistryFilePath(), {versions[0], versions[1]},
                                                    {"NandStore", "card", "windows", "run"});
         if (!fault.empty()) return fault;
         std::u16string pin;
         if (RegistryKey::Open(kKey)->ReadString(kValue, pin) != RegResult::Ok) return "the PIN cannot be read";
         if (pin != kPins[0] && pin != kPins[1]) return "the PIN is neither the old nor the new";
         if (root.Has("registry.damaged")) return "the registry was found damaged";
         return {};
       }});
}

}  // namespace
}  // namespace fs
