#include "tuner/firmware_requests.h"

namespace tuner {

void SendMcuFirmwareBlock() {}
void SendBtFirmwareChunk() {}

}  // namespace tuner
