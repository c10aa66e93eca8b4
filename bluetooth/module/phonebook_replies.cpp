/*
 * Follows the module's phonebook page by page in Bt().Phonebook. A count from BS or BF sets the
 * number of pages and the state; BS then arms the page timer, whose handler clears the buffers and
 * requests rows, while BF does so at once. Each BR fills the next row until the page is full, so
 * the buffers must be cleared before a request. PhonebookSource, set by a letter search, picks the
 * command for later pages.
 */
#include "bluetooth/module/phonebook_replies.h"

#include <algorithm>
#include <cstring>

#include "bluetooth/bt_state.h"
#include "bluetooth/bt_timers.h"
#include "bluetooth/module/module_port.h"

namespace bluetooth {
namespace {

constexpr std::uint32_t PAGE_TIMER_MS = 500;
constexpr std::uint8_t SEPARATOR = 0xFF;
constexpr std::uint8_t FIELD_STOPS[] = {SEPARATOR};

// Five entries a page and one more; a byte, so a large phonebook gives 255 pages.
std::uint8_t PagesFor(std::uint32_t entries) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(entries / 5 + 1, 255)); }

}  // namespace

// Setting PbRowIndex to 0 is what lets OnReplyBR take rows again. The page count and
// PhonebookState are kept.
void ClearPhonebookBuffers() {
  PhonebookBuffers& pb = Bt().Phonebook;
  pb.PbRowFlags = 0;
  pb.PbSearchRows = 0;
  pb.PhonebookSearchMode = 0;
  pb.PbRowIndex = 0;
  std::memset(pb.PbFirstField, 0, sizeof pb.PbFirstField);
  std::memset(pb.PbSecondField, 0, sizeof pb.PbSecondField);
  std::memset(pb.PbShownText, 0, sizeof pb.PbShownText);
}

// Stores the total high byte first, capped at 65535: 300 becomes 1 and 44. A reply without a
// number stores 0.
void OnReplyBD(ReplyBytes line) {
  BtState& bt = Bt();
  const std::uint32_t total = std::min<std::uint32_t>(ReplyNumber(line, 3), 0xFFFF);
  bt.Phonebook.PhonebookTotal[0] = static_cast<std::uint8_t>(total >> 8);
  bt.Phonebook.PhonebookTotal[1] = static_cast<std::uint8_t>(total);
  switch (ReplyDigit(line, 2)) {
    case 2: bt.Views.SearchBusy = 0; break;
    case 1: bt.Phonebook.PhonebookState = PhonebookBusy; break;
    default: break;
  }
}

void OnReplyBS(ReplyBytes line) {
  PhonebookBuffers& pb = Bt().Phonebook;
  switch (ReplyDigit(line, 2)) {
    case 0: {
      const std::uint32_t entries = ReplyNumber(line, 3);
      if (entries == 0) {
        pb.PhonebookState = PhonebookEmpty;
        return;
      }
      pb.PhonebookState = PhonebookPagesReady;
      // 12 entries give 12 / 5 + 1 = 3 pages, and so do 10.
      pb.PhonebookPages = PagesFor(entries);
      SetBtTimer(TIMER_PHONEBOOK_PAGE, PAGE_TIMER_MS);
      break;
    }
    case 3: pb.PhonebookState = PhonebookEmpty; break;
    default: break;
  }
}

// The first field runs from byte 5 to the separator, the second from the byte after it: with the
// separator at 10, the second starts at 11.
void OnReplyBR(ReplyBytes line) {
  PhonebookBuffers& pb = Bt().Phonebook;
  // A page holds five rows; a further row is dropped until the next page clears the buffers.
  if (pb.PbRowIndex >= PB_ROWS) return;
  const std::uint32_t row = pb.PbRowIndex;
  const int digit = ReplyDigit(line, 2);
  if (pb.PhonebookSearchMode) {
    pb.PbSearchRows |= static_cast<std::uint8_t>(1u << row);
  } else if (digit > 0) {
    pb.PbRowFlags |= static_cast<std::uint8_t>(digit << row);
  }
  // CopyUntil searches on past a full field, so an overlong first field does not shift the second.
  const std::size_t end = CopyUntil(pb.PbFirstField[row], PB_FIELD_BYTES, line, 5, FIELD_STOPS);
  const ReplyBytes payload = ReplyPayload(line);
  if (end < payload.size()) {
    CopyUntil(pb.PbSecondField[row], PB_FIELD_BYTES, line, end + 1, FIELD_STOPS);
  } else {
    // No separator: the row has no second field.
    std::memset(pb.PbSecondField[row], 0, PB_FIELD_BYTES);
  }
  std::memcpy(pb.PbShownText[row], pb.PhonebookSearchMode ? pb.PbFirstField[row] : pb.PbSecondField[row],
              PB_FIELD_BYTES);
  ++pb.PbRowIndex;
}

void OnReplyBP(ReplyBytes line) {
  PhonebookBuffers& pb = Bt().Phonebook;
  const int digit = ReplyDigit(line, 3);
  if (digit < 0) return;
  pb.PhonebookPageDigit = static_cast<std::uint8_t>(digit);
  // Stored counted from one: 0 becomes 1, and the cap of 254 before the addition keeps the byte
  // from wrapping to 0.
  pb.PhonebookPageIndex = static_cast<std::uint8_t>(std::min<std::uint32_t>(ReplyNumber(line, 4), 254) + 1);
}

void OnReplyBF(ReplyBytes line) {
  PhonebookBuffers& pb = Bt().Phonebook;
  if (ReplyDigit(line, 2) != 2) return;
  const std::uint32_t found = ReplyNumber(line, 3);
  if (found == 0) {
    pb.PhonebookState = PhonebookNoResult;
    return;
  }
  // The old rows must go first, as a full page drops new ones. This also ends the search mode, so
  // the rows that follow show their second field.
  ClearPhonebookBuffers();
  SendModuleCommand("br115\r\n");
  pb.PhonebookPages = PagesFor(found);
  pb.PhonebookState = PhonebookPagesReady;
  pb.PhonebookSource = 1;
}

void OnPhonebookPageTimer() {
  PhonebookBuffers& pb = Bt().Phonebook;
  // The timer ends before the request goes: the receive thread may take a count, which arms it
  // again, before this thread runs on.
  KillBtTimer(TIMER_PHONEBOOK_PAGE);
  ClearPhonebookBuffers();
  if (!pb.PhonebookAsked) {
    SendModuleCommand("bq1\r\n");
    SendModuleCommand("br015\r\n");
    pb.PhonebookAsked = 1;
  } else {
    SendModuleCommand(pb.PhonebookSource == 1 ? "br125\r\n" : "br025\r\n");
  }
}

}  // namespace bluetooth
