#pragma once

// libjpeg and libpng report a fatal error by calling an error handler that must not return: the
// handlers longjmp back to the session's jump buffer, set here.

#include <csetjmp>

namespace tessvane::decode {

// Runs steps(session) so that a longjmp to session.jump comes back here: the one place each
// session calls setjmp. Its frame holds nothing but the two arguments, which do not change after
// setjmp, and the jump leaves no destructor behind. False when the library jumped back.
template <typename Session>
bool runGuarded(Session& session, void (*steps)(Session&)) {
    if (setjmp(session.jump) != 0) {
        return false;
    }
    steps(session);
    return true;
}

}  // namespace tessvane::decode
