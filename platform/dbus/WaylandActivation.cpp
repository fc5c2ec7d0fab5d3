#include "platform/dbus/WaylandActivation.h"

#include "platform/Logging.h"
#include "platform/dbus/WaylandPrivateQueue.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

namespace {
struct TokenAnswer {
    std::string token;
    bool done = false;
};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    auto* answer = static_cast<TokenAnswer*>(data);
    answer->token = token;
    answer->done = true;
}
constexpr xdg_activation_token_v1_listener tokenListener{&tokenDone};

// The seat and the serial of the latest input event, from the toolkit; a compositor gives a token without
// them too, but may then refuse to bring the window forward. The toolkit (Qt 6.4) answers both through its
// first input device, which a compositor without a seat never gave it: asked then, it would crash.
void setLatestInput(const WaylandPrivateQueue& queue, xdg_activation_token_v1* token) {
    if (!queue.offers("wl_seat"))
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    const auto serial = uint32_t(quintptr(native->nativeResourceForIntegration("serial")));
    if (seat && serial)
        xdg_activation_token_v1_set_serial(token, serial, seat);
}

// One event queue and one activation object for the program's run: a token or an activation then costs one
// request, not a fresh look at the compositor's globals each time.
class WaylandWindowActivation : public WindowActivation {
public:
    WaylandWindowActivation(std::unique_ptr<WaylandPrivateQueue> queue, xdg_activation_v1* activation)
        : queue_(std::move(queue)), activation_(activation) {}
    ~WaylandWindowActivation() override { xdg_activation_v1_destroy(activation_); }
    WaylandWindowActivation(const WaylandWindowActivation&) = delete;
    WaylandWindowActivation& operator=(const WaylandWindowActivation&) = delete;

    // A token for the user's latest input on window (its surface and the seat's last serial, where known).
    std::string tokenFor(QWindow* window) override {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation_);
        TokenAnswer answer;
        xdg_activation_token_v1_add_listener(token, &tokenListener, &answer);
        setLatestInput(*queue_, token);
        if (wl_surface* surface = window ? WaylandPrivateQueue::surfaceOf(*window) : nullptr)
            xdg_activation_token_v1_set_surface(token, surface);
        xdg_activation_token_v1_commit(token);
        // The token comes with the answer to the commit; a second round trip allows for a compositor that
        // answers later.
        for (int trip = 0; trip < 2 && !answer.done; ++trip)
            if (!queue_->roundtrip())
                break;
        xdg_activation_token_v1_destroy(token);
        // The token lets a window take the focus: its length tells enough.
        if (answer.token.empty())
            qCWarning(lcDesktop, "the compositor gave no activation token");
        else
            qCDebug(lcDesktop, "activation token of %zu characters", answer.token.size());
        return answer.token;
    }

    bool activate(QWindow& window, const std::string& token) override {
        wl_surface* surface = WaylandPrivateQueue::surfaceOf(window);
        if (token.empty() || !surface)
            return false;
        xdg_activation_v1_activate(activation_, token.c_str(), surface);
        queue_->flush();
        return true;
    }

private:
    std::unique_ptr<WaylandPrivateQueue> queue_; // first made, last gone: the activation object lives on it
    xdg_activation_v1* activation_;
};
} // namespace

std::shared_ptr<WindowActivation> makeWaylandWindowActivation() {
    std::unique_ptr<WaylandPrivateQueue> queue = WaylandPrivateQueue::ofApplication();
    if (!queue)
        return nullptr;
    auto* activation = static_cast<xdg_activation_v1*>(queue->bind(xdg_activation_v1_interface, 1));
    if (!activation) {
        qCDebug(lcDesktop, "the compositor offers no xdg-activation: windows come forward as it decides");
        return nullptr;
    }
    return std::make_shared<WaylandWindowActivation>(std::move(queue), activation);
}
