#pragma once

#include <functional>

namespace tessvane::platform {

// Shows the busy cursor over every window of the program for as long as it lives. Work on the
// user-interface thread that may take longer than a moment (decoding a picture, a merge) holds
// one, since the window cannot answer meanwhile; the cursor goes back however the work ends,
// an exception included. Guards nest. Never held across a dialog: the user works in it.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Called with true just after a guard has put the busy cursor up and with false just before it
// takes it down, so a test can look at the work between; none by default.
using BusyCursorObserver = std::function<void(bool shown)>;
void setBusyCursorObserver(BusyCursorObserver observer);

}  // namespace tessvane::platform
