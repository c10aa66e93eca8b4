/*
 * Keeps the order of the main menu's icons in a file of one byte per position, where 0 is an empty
 * place. Loading fills IconOrder from the file or writes a default order. CheckIconOrder tests the
 * order against the icon count when the feature byte changes and only marks a write as due;
 * WriteDueIconOrder does the writing.
 */
#include "setting/main_menu/home_id_file.h"

#include <array>
#include <fstream>

#include "framework/debug_out.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/path.h"
#include "setting/main_menu_state.h"

namespace setting {
namespace {

using OrderBytes = std::array<std::uint8_t, ICON_POSITIONS>;

// A count of 3 gives 1, 2, 3 and then zeros.
void SetOrder(std::uint8_t count) {
  MainMenuState& m = MainMenu();
  for (std::size_t position = 0; position < ICON_POSITIONS; ++position) {
    m.IconOrder[position] = position < count ? static_cast<std::uint8_t>(position + 1) : 0;
  }
}

bool FileExists() { return fs::ToHostPath(HOME_ID_PATH).has_value(); }

}  // namespace

int LoadHomeIdFile() {
  MainMenuState& m = MainMenu();
  if (const std::optional<std::string> host = fs::ToHostPath(HOME_ID_PATH)) {
    std::ifstream file(*host, std::ios::binary);
    if (file) {
      std::array<char, ICON_POSITIONS> bytes{};
      file.read(bytes.data(), bytes.size());
      const std::size_t got = static_cast<std::size_t>(file.gcount());
      // A short file sets only the positions it covers. The values are not checked here;
      // CheckIconOrder does that.
      for (std::size_t position = 0; position < got; ++position) {
        m.IconOrder[position] = static_cast<std::uint8_t>(bytes[position]);
      }
      return 1;
    }
  }
  SetOrder(FACTORY_ICON_COUNT);
  SaveHomeIdFile();
  return 1;
}

int SaveHomeIdFile() {
  OrderBytes bytes{};
  const MainMenuState& m = MainMenu();
  for (std::size_t position = 0; position < ICON_POSITIONS; ++position) bytes[position] = m.IconOrder[position];
  if (!fs::ReplaceFileAtomically(HOME_ID_PATH, bytes)) {
    DebugOut(u"[Setting] SaveHomeIdFile --cannot write \\NandStore\\Home_ID.inf\r\n");
    return 0;
  }
  return 1;
}

// Each type from 1 to count must appear exactly once, with zeros anywhere. For a count of 3, the
// order 2, 0, 1, 3 passes, while 1, 1, 2 fails on the repeat.
bool IconOrderIsValid(std::uint8_t count) {
  std::array<int, 256> seen{};
  for (const auto& byte : MainMenu().IconOrder) {
    const std::uint8_t type = byte;
    if (type > count) return false;
    if (type != 0 && ++seen[type] > 1) return false;
  }
  for (std::uint8_t type = 1; type <= count; ++type) {
    if (seen[type] != 1) return false;
  }
  return true;
}

void CheckIconOrder() {
  ScreenState& s = Screens();
  const std::uint8_t feature = Status().FeatureByte;
  if (feature == s.LastFeatureByte) return;
  const std::uint8_t count = IconCount(feature);
  const bool exists = FileExists();
  if (!exists || !IconOrderIsValid(count)) {
    if (exists) {
      DebugOut(u"[Setting] CheckIconOrder --icon order does not fit " + DebugNumber(count) +
               u" icons, rebuilt\r\n");
    }
    SetOrder(count);
  }
  // Set after every change of the feature byte, even when the order was kept.
  MainMenu().OrderWriteDue = 1;
  s.LastFeatureByte = feature;
}

void WriteDueIconOrder() {
  // Reading and clearing in one step means a request raised during the save stays for the next
  // call.
  if (MainMenu().OrderWriteDue.exchange(0) != 0) SaveHomeIdFile();
}

}  // namespace setting
