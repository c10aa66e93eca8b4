#include "bluetooth/bt_texts.h"

#include <algorithm>
#include <array>
#include <string>

#include "framework/inf_file.h"
#include "framework/language_text.h"

namespace bluetooth {
namespace {

constexpr const char16_t* TEXT_FILES[] = {
    nullptr,                          // 0 English
    u"BlueToothTxtPortugal.inf",      // 1
    u"BlueToothTxtSpain.inf",         // 2
    u"BlueToothTxtTChinese.inf",      // 3 Chinese, traditional
    u"BlueToothTxtChinese.inf",       // 4 Chinese, simplified
    u"BlueToothTxtRussia.inf",        // 5
    u"BlueToothTxtHebrew.inf",        // 6
    u"BlueToothTxtARBIC.inf",         // 7 Arabic
    u"BlueToothTxtGerman.inf",        // 8
    u"BlueToothTxtITA.inf",           // 9
    u"BlueToothTxtDutch.inf",         // 10
    u"BlueToothTxtFrench.inf",        // 11
};
constexpr LanguageFiles BT_LANGUAGE_FILES = {TEXT_FILES, u"BlueToothTxtEN.inf"};

bool BeginsWithStart(const std::u16string& path) {
  CInfFile inf;
  if (inf.Open(path.c_str()) != 0) return false;
  char16_t record[INF_RECORD_UNITS] = {};
  return inf.ReadRecord(record) == INF_START;
}

}  // namespace

std::span<TextEntry, BT_TEXT_ENTRIES> BtTextTable() {
  static std::array<TextEntry, BT_TEXT_ENTRIES> table{};
  return table;
}

int LoadBluetoothTexts(int languageIndex, std::span<TextEntry, BT_TEXT_ENTRIES> table) {
  const std::u16string path = LanguageFilePath(languageIndex, BT_LANGUAGE_FILES);
  if (!BeginsWithStart(path)) return 1;
  std::fill(table.begin(), table.end(), TextEntry{});
  return LoadTextFile(path.c_str(), table);
}

}  // namespace bluetooth
