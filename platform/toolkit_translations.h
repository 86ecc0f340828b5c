#pragma once

namespace tessvane::platform {

// The toolkit's own texts (the file dialog's "Open", "Look in:" and "Cancel", a message box's
// "OK") in the user's language, as the system's locale names it: the toolkit's translations for
// that language are installed, once, when they are there. Without them, and in the C locale,
// those texts stay in English. The program's own texts are written in Chinese and never
// translated. Called after the application object is built and before any window is.
void useToolkitTranslations();

}  // namespace tessvane::platform
