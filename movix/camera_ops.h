#pragma once
// The camera operations on "CIS1:". Each failure writes its debug line with the last error code
// and returns; the detection goes on with what the operation left.
#include <array>
#include <cstdint>

namespace movix {

// Opens "CIS1:" for reading and writing; a failure is one debug line and leaves the handle invalid,
// so every later request fails with its own line.
void OpenCamera();

int CamPreviewOn();  // 1 on success, 0 on failure
void CamStop();
void CamStopEx();
void CamSelect();
// The two status bytes: {0x80, 0} (no signal) unless the request answered them.
void CamGetAsicStatus(std::array<std::uint8_t, 2>& status);
void SetAvCamerAdj(std::uint32_t value);
void CamSetWbCoord(std::uint32_t value);
void CamPreviewStop(std::uint32_t value);

}  // namespace movix
