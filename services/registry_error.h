#pragma once
// The error code of a failed registry call, as the unit's debug lines print it.

#include <cstdint>

#include "platform/fs/registry_result.h"

std::uint32_t RegistryErrorCode(fs::RegResult result);
