/*
 * Passes the path to fs::Exists and turns its answer into 1 or 0.
 */
#include "framework/is_file_exist.h"

#include "platform/fs/file_ops.h"

int IsFileExist(std::u16string_view path) { return fs::Exists(path) ? 1 : 0; }
