/*
 * Turns a registry result into a platform error number; a missing key and a missing value share
 * one code, so the number alone does not tell them apart.
 */
#include "services/registry_error.h"

#include "platform/kernel/error.h"

namespace {

// The platform's codes for what its enum does not name.
constexpr std::uint32_t kErrorInvalidData = 13;
constexpr std::uint32_t kErrorMoreData = 234;
constexpr std::uint32_t kErrorRegistryDamaged = 1009;

}  // namespace

std::uint32_t RegistryErrorCode(fs::RegResult result) {
  switch (result) {
    case fs::RegResult::Ok: return kernel::kErrorSuccess;
    case fs::RegResult::NoKey:
    case fs::RegResult::NoValue: return kernel::kErrorFileNotFound;
    case fs::RegResult::WrongType: return kErrorInvalidData;
    case fs::RegResult::TooSmall: return kErrorMoreData;
    case fs::RegResult::BadName: return kernel::kErrorInvalidName;
    case fs::RegResult::StoreFailed: return kErrorRegistryDamaged;
  }
  // Reached only by a result that matches no case, which then counts as a damaged registry.
  return kErrorRegistryDamaged;
}
