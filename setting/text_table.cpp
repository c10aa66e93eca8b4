/*
 * Keeps one process-wide table, built on first use; a reset assigns fresh entries into the same
 * object, so references handed out earlier stay valid.
 */
#include "setting/text_table.h"

#include "framework/skin_text_texture.h"

namespace setting {
namespace {

SettingTextTable& State() {
  static SettingTextTable table{};
  return table;
}

}  // namespace

SettingTextTable& TextTable() { return State(); }

void ResetTextTable() { State() = SettingTextTable{}; }

std::u16string EntryText(std::size_t entry) {
  if (entry >= SETTING_TEXT_ENTRIES) return {};
  return TextToDraw(State()[entry], nullptr);
}

}  // namespace setting
