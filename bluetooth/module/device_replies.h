#pragma once
// The module's replies about phones and links: DD (the phone last connected), DF and DM (a
// hands-free or music link names its phone), DE, MC (the music link), the search (PQ, PS), the
// pairing (PP), the paired list (SD) and the link report (SC). They run on the receive thread.
#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

void OnReplyDD(ReplyBytes line);
void OnReplyDF(ReplyBytes line);
void OnReplyDE(ReplyBytes line);
void OnReplyDM(ReplyBytes line);
void OnReplyMC(ReplyBytes line);
void OnReplyPQ(ReplyBytes line);
void OnReplyPS(ReplyBytes line);
void OnReplyPP(ReplyBytes line);
void OnReplySD(ReplyBytes line);
void OnReplySC(ReplyBytes line);

// LinkNotice, LauncherCommand 0x301: the hands-free link's bit as the first parameter, the music
// link's as data byte 0.
void SendLinkNotice();

// "dm" and the address of the phone last connected; the next DM answers with "mc1".
void ConnectLastDeviceMusic();

// The PairedList and what points into it, emptied before the module lists it again (timer 6).
void DropPairedList();

}  // namespace bluetooth
