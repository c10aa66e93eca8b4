#pragma once

namespace fs {

// The outcome of a registry call.
enum class RegResult {
  Ok,
  NoKey,        // the key does not exist
  NoValue,      // the key exists, the value does not
  WrongType,    // the value holds another type than the one asked for
  TooSmall,     // the value is larger than the caller's limit
  BadName,      // a key path that no key can have
  StoreFailed,  // the registry file could not be read or written (no unit root, host error)
};

}  // namespace fs
