#pragma once
// A file the mirror box sends through the module (a firmware image for the module): the box
// announces its size and sum (UPD), the module delivers the bytes in "AR" upload frames, each
// acknowledged; the bytes are collected in memory, the progress reported to the box, the whole
// file's sum checked, and once the box confirms (UPCOK) the image is written to OPP_UPGRADE_FILE
// and the microcontroller told. The upload state (mirror_state.h) is guarded by one lock, as the
// receive thread, the window thread's time-outs and the upgrade share the buffer.
#include <cstdint>
#include <memory>
#include <string_view>

#include "bluetooth/module/reply_fields.h"

namespace bluetooth {

// The unit setting that bounds the size of a received file: a DWORD of this registry key, in
// bytes; DEFAULT_UPLOAD_LIMIT when it is not set.
inline constexpr std::u16string_view UPLOAD_LIMIT_KEY = u"Software\\Unit\\Bluetooth";
inline constexpr std::u16string_view UPLOAD_LIMIT_VALUE = u"UploadLimitBytes";
inline constexpr std::uint32_t DEFAULT_UPLOAD_LIMIT = 16u << 20;

// Box messages: UPST, UPD, UPS, UPCOK.
void OnUploadStop(std::string_view text, std::uint8_t tag);
void OnUploadAnnounced(std::string_view text, std::uint8_t tag);
void OnUploadEnable(std::string_view text, std::uint8_t tag);
void OnUploadConfirmed(std::string_view text, std::uint8_t tag);

// Module replies: the "AR" upload frames, US, UR (dropped) and UC.
void OnReplyAR(ReplyBytes line);
void OnReplyUS(ReplyBytes line);
void OnReplyUC(ReplyBytes line);

// Writes UploadTotal bytes of the buffer to OPP_UPGRADE_FILE, replacing it whole; nothing (a debug
// line) when there is no buffer or the file cannot be written.
void SaveOppUpgradeFile();

// Timers 38, 39 and 40; false for another id.
bool OnUploadTimer(std::uint32_t id);

// For the module upgrade: the received image (its UploadTotal bytes) taken out of the upload
// state, the buffer then held no more; empty when none is held.
std::unique_ptr<std::uint8_t[]> TakeReceivedImage(std::uint32_t* bytes);

}  // namespace bluetooth
