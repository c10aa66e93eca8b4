// Registered window messages: one list of names for the unit.
#include <string>

#include "platform/fs/case_fold.h"
#include "platform/fs/utf.h"
#include "platform/win/message_queue.h"
#include "platform/win/table_access.h"
#include "platform/win/text_fields.h"
#include "platform/win/win_log.h"

namespace win {

// A name's number is the first registered number plus its place in the list, so entries must keep
// their places. The lock is held from the search to the adding; otherwise two threads could enter
// the same new name twice and get different numbers.
std::uint32_t RegisterMessageName(std::u16string_view name) {
  if (name.empty() || name.size() >= detail::kMaxRegisteredName) {
    detail::DebugLine("RegisterMessageName: a name needs 1 to " + std::to_string(detail::kMaxRegisteredName - 1) +
                      " units: \"" + fs::ToUtf8(name) + "\"");
    return 0;
  }
  detail::WinTable* table = detail::Table();
  if (!table) return 0;
  detail::Locked lock(*table);
  for (std::uint32_t i = 0; i < table->registeredCount; ++i) {
    const detail::RegisteredMessage& known = table->registered[i];
    if (fs::EqualIgnoringCase(detail::TextOf(known.name, known.length), name)) return kFirstRegisteredMessage + i;
  }
  if (table->registeredCount == detail::kMaxRegisteredMessages) {
    detail::DebugLine("RegisterMessageName: the unit's list is full; \"" + fs::ToUtf8(name) + "\" not registered");
    return 0;
  }
  detail::RegisteredMessage& added = table->registered[table->registeredCount];
  added.length = detail::StoreText(added.name, name);
  // The old count is the new entry's index: with two names in the list, the third gets
  // kFirstRegisteredMessage + 2 and the count becomes 3.
  return kFirstRegisteredMessage + table->registeredCount++;
}

}  // namespace win
