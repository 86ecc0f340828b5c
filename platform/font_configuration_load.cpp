#include "platform/font_configuration_load.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace tessvane::platform {

namespace {

struct Loader {
    std::thread thread;

    Loader() = default;
    Loader(const Loader&) = delete;
    Loader& operator=(const Loader&) = delete;
    // A run that ends before it waited (a fatal error at start) still lets the thread finish.
    ~Loader() { wait(); }

    void wait() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

Loader& loader() {
    static Loader instance;
    return instance;
}

}  // namespace

void startLoadingFontConfiguration() {
    Loader& instance = loader();
    if (instance.thread.joinable()) {
        return;
    }
    try {
        instance.thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // Nothing is lost: the configuration is then read on first use.
    }
}

void waitForFontConfiguration() { loader().wait(); }

}  // namespace tessvane::platform
