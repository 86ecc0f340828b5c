#pragma once

// The font configuration (fontconfig's files and its cache of the system's fonts) is read the
// first time any font is looked up, about a third of the work before the first frame. Started on
// a thread of its own before the application object is built, that reading runs beside the
// toolkit's own start instead of after it.

namespace tessvane::platform {

// Starts reading the font configuration on a thread of its own. Where no thread can be started,
// the toolkit reads it itself when it first needs it, as it always would.
void startLoadingFontConfiguration();

// Returns once that reading is done (at once if it never started). Called before the first font
// is looked up, so the toolkit does not read the configuration a second time beside it.
void waitForFontConfiguration();

}  // namespace tessvane::platform
