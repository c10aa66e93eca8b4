#pragma once
// The module's phonebook replies: BD (the total and busy state), BS (the count of entries), BR (a
// row of the page: number and name, or a search result), BP (the page the module is at) and BF (the
// letter search's result), with the five-row page buffers and timer 11, which asks for the first
// page of a connection and the next pages.
#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

void OnReplyBD(ReplyBytes line);
void OnReplyBS(ReplyBytes line);
void OnReplyBR(ReplyBytes line);
void OnReplyBP(ReplyBytes line);
void OnReplyBF(ReplyBytes line);

// Empties the page: the row flags, the search mode, the row index and the three row arrays.
void ClearPhonebookBuffers();

// Timer 11: "bq1" and the first page once per connection, later the next page.
void OnPhonebookPageTimer();

}  // namespace bluetooth
