#pragma once

#include <QFont>

#include <span>

namespace tessvane::platform {

// Registers the program's interface face, the glyphs of its own texts cut from the system's
// CJK face, under a family of its own. Once it is in, the default GUI font draws from it first
// and turns to the whole face only for characters it lacks. Without it (the tests), the whole
// face serves alone. The bytes must outlive the application.
void useInterfaceFace(std::span<const unsigned char> bytes);

// The system's default GUI font: a CJK-capable sans serif at the size desktop dialogs use.
[[nodiscard]] QFont defaultGuiFont();

}  // namespace tessvane::platform
