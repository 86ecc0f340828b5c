#include "platform/frame_extents.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <thread>
#include <vector>

namespace tessvane::platform {
namespace {

using namespace std::chrono_literals;

// How long the first show waits for the window manager to answer. A manager that answers at
// all does so within milliseconds; one that never does costs this once, and its frame is then
// taken when it announces it after mapping.
constexpr auto kAnswerWait = 500ms;
constexpr auto kPollInterval = 2ms;

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The atoms of the extended hints this file uses.
struct HintAtoms {
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
};

// The atoms as interned for one connection.
struct InternedAtoms {
    xcb_connection_t* connection = nullptr;
    HintAtoms atoms;
};

InternedAtoms& internedAtoms() {
    static InternedAtoms interned;
    return interned;
}

// Interned once for the application's connection, all in one round trip to the server: every
// request goes out before the first answer is read. The window's first show waits for these,
// before its first frame.
const HintAtoms& hintAtoms(xcb_connection_t* connection) {
    InternedAtoms& interned = internedAtoms();
    if (connection == interned.connection) {
        return interned.atoms;
    }
    constexpr std::string_view kNames[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                                           "_NET_FRAME_EXTENTS"};
    xcb_intern_atom_cookie_t cookies[std::size(kNames)];
    for (std::size_t index = 0; index < std::size(kNames); ++index) {
        cookies[index] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(kNames[index].size()), kNames[index].data());
    }
    xcb_atom_t* const fields[] = {&interned.atoms.supportingWmCheck, &interned.atoms.supported,
                                  &interned.atoms.requestFrameExtents, &interned.atoms.frameExtents};
    for (std::size_t index = 0; index < std::size(kNames); ++index) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[index], nullptr);
        *fields[index] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    if (interned.connection == nullptr) {
        // The connection ends with the application; a later one may meet a server that has reset.
        qAddPostRoutine([] { internedAtoms().connection = nullptr; });
    }
    interned.connection = connection;
    return interned.atoms;
}

// The 32-bit values of a window property of the given type; empty when it is not there.
std::vector<std::uint32_t> propertyValues(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                          xcb_atom_t type) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<std::uint32_t> values;
    if (reply != nullptr && reply->type == type && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

xcb_window_t rootOf(xcb_connection_t* connection, xcb_window_t window) {
    // With one screen, the usual case, its root is every window's, known from the connection's
    // setup without asking the server.
    if (const xcb_setup_t* setup = xcb_get_setup(connection); setup != nullptr && setup->roots_len == 1) {
        return xcb_setup_roots_iterator(setup).data->root;
    }
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply != nullptr ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
    std::free(reply);
    return root;
}

// True when a window manager that follows the extended hints runs on this root and says it
// answers frame-extent requests. Its check window names itself, so a stale property left by a
// manager that has gone does not count.
bool managerAnswersRequests(xcb_connection_t* connection, xcb_window_t root) {
    const HintAtoms& atoms = hintAtoms(connection);
    const xcb_atom_t check = atoms.supportingWmCheck;
    const std::vector<std::uint32_t> onRoot = propertyValues(connection, root, check, XCB_ATOM_WINDOW);
    if (onRoot.size() != 1 || propertyValues(connection, onRoot[0], check, XCB_ATOM_WINDOW) != onRoot) {
        return false;
    }
    for (const std::uint32_t supported : propertyValues(connection, root, atoms.supported, XCB_ATOM_ATOM)) {
        if (supported == atoms.requestFrameExtents) {
            return true;
        }
    }
    return false;
}

// The announced frame in the widget's pixels; the manager counts device pixels, left, right,
// top, bottom.
std::optional<QMarginsF> announcedFrame(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t frameExtents,
                                        qreal pixelRatio) {
    const std::vector<std::uint32_t> extents = propertyValues(connection, window, frameExtents, XCB_ATOM_CARDINAL);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    const auto scaled = [pixelRatio](std::uint32_t value) { return static_cast<qreal>(value) / pixelRatio; };
    return QMarginsF(scaled(extents[0]), scaled(extents[2]), scaled(extents[1]), scaled(extents[3]));
}

}  // namespace

std::optional<QMarginsF> requestFrameExtents(QWidget& window) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE || !managerAnswersRequests(connection, root)) {
        return std::nullopt;
    }

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = hintAtoms(connection).requestFrameExtents;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);

    // The answer is a property on the window; reading it directly leaves Qt's own event queue
    // alone.
    const xcb_atom_t frameExtents = hintAtoms(connection).frameExtents;
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
    do {
        if (auto frame = announcedFrame(connection, id, frameExtents, window.devicePixelRatioF())) {
            return frame;
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

class FrameExtentsWatcher::Filter : public QAbstractNativeEventFilter {
public:
    Filter(QWidget& window, std::function<void(QMarginsF)> announced, xcb_connection_t* connection)
        : m_window(&window),
          m_id(static_cast<xcb_window_t>(window.winId())),
          m_announced(std::move(announced)),
          m_connection(connection),
          m_frameExtents(hintAtoms(connection).frameExtents) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window == m_id && change->atom == m_frameExtents && m_window != nullptr) {
            // Resizing from inside Qt's event handling is left to the event loop's next turn.
            QTimer::singleShot(0, m_window, [this] {
                if (m_window == nullptr) {
                    return;
                }
                if (auto frame = announcedFrame(m_connection, m_id, m_frameExtents, m_window->devicePixelRatioF())) {
                    m_announced(*frame);
                }
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    xcb_window_t m_id;
    std::function<void(QMarginsF)> m_announced;
    xcb_connection_t* m_connection;
    xcb_atom_t m_frameExtents;
};

FrameExtentsWatcher::FrameExtentsWatcher(QWidget& window, std::function<void(QMarginsF)> announced) {
    if (xcb_connection_t* connection = x11Connection()) {
        m_filter = std::make_unique<Filter>(window, std::move(announced), connection);
        QCoreApplication::instance()->installNativeEventFilter(m_filter.get());
    }
}

FrameExtentsWatcher::~FrameExtentsWatcher() {
    if (m_filter != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(m_filter.get());
    }
}

}  // namespace tessvane::platform
