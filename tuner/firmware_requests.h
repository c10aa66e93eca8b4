#pragma once
// The microcontroller's firmware requests, handed on by the frame intake: ModeCodes 0xA0 and 0xA1
// ask for the microcontroller's image, 0xA4 and 0xA5 for the Bluetooth module's. The replies
// (the files of the storage card's upgrade folders, block by block) come with the firmware
// transfer; until then a request is taken and nothing is sent.

namespace tuner {

void SendMcuFirmwareBlock();
void SendBtFirmwareChunk();

}  // namespace tuner
