#pragma once
// A file of the unit opened for reading as raw bytes, by its unit path ("\NandStore\SysData.dat").

#include <string_view>

#include "platform/fs/unique_fd.h"

// The open file; not open when the path does not resolve or the file does not open.
fs::UniqueFd OpenUnitFileForReading(std::u16string_view unitPath);
