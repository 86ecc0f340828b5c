#pragma once

// Writing a new file whole. The program never destroys a file of the user's: a file is only
// ever created, exclusively, and never emptied or replaced.

#include "base/byte_buffer.h"

#include <initializer_list>
#include <string_view>

namespace tessvane::files {

// Creates the file (a name without a folder lies in the current directory) and writes the
// buffers into it in order, each in full; true once the file holds them all. False when the
// name is empty, when anything, a symbolic link included, already has the name (nothing is
// touched then), or when the file cannot be created or a write or the close fails, in which
// case the partial file is removed. While the file is written it holds an advisory exclusive
// lock. Each failure but a name already taken prints one line on standard error: a taken name
// is an answer the caller may act on (see nameTaken), not a fault.
[[nodiscard]] bool writeWholeFile(std::string_view name, std::initializer_list<ByteSpan> buffers);

// Whether anything, a symbolic link or a dangling one included, has this name now.
[[nodiscard]] bool nameTaken(std::string_view name);

}  // namespace tessvane::files
