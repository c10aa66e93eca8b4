#pragma once
// The module's replies about the hands-free link and calls: FC (the link), FA (the call is
// active), FD (an outgoing call), FN and FR (an incoming call with or without its number), FH (the
// call ended) and FT (the call's audio moved). They run on the receive thread.
#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

void OnReplyFC(ReplyBytes line);
void OnReplyFA(ReplyBytes line);
void OnReplyFD(ReplyBytes line);
void OnReplyFN(ReplyBytes line);
void OnReplyFR(ReplyBytes line);
void OnReplyFH(ReplyBytes line);
void OnReplyFT(ReplyBytes line);

// A call notice for the mirror box ("ncall0", "ncall1", "ncall2"), tag 1, sent only while its
// display, HID and data links are all up.
void SendCallMirrorNotice(char which);

}  // namespace bluetooth
