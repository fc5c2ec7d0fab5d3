/*
 * Counts the open modal loops of each top-level window. A scope adds one for as long as it lives,
 * and when the last one closes, the callbacks that waited run in the order they were queued.
 */
#include "platform/ui/ModalScope.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {
struct OpenModals {
    int depth = 0;
    std::vector<std::function<void()>> waiting;
};

// Keyed by the owning top-level window. Everything runs on the user-interface thread.
std::unordered_map<const QWidget*, OpenModals>& openModals() {
    static std::unordered_map<const QWidget*, OpenModals> modals;
    return modals;
}
} // namespace

// A null owner counts for no window, and its destructor then does nothing.
ModalScope::ModalScope(QWidget* owner) : window_(owner ? owner->window() : nullptr) {
    if (window_)
        ++openModals()[window_].depth;
}

ModalScope::~ModalScope() {
    if (!window_)
        return;
    auto it = openModals().find(window_);
    if (it == openModals().end() || --it->second.depth > 0)
        return;
    // The callbacks are taken out and the entry erased before any of them runs, so a callback that
    // opens a modal or queues another works on a fresh entry.
    std::vector<std::function<void()>> waiting = std::move(it->second.waiting);
    openModals().erase(it);
    for (const auto& then : waiting)
        then();
}

bool ModalScope::isOpen(const QWidget* window) {
    const auto it = openModals().find(window);
    return it != openModals().end() && it->second.depth > 0;
}

void ModalScope::whenClosed(const QWidget* window, std::function<void()> then) {
    if (!isOpen(window)) {
        then();
        return;
    }
    openModals()[window].waiting.push_back(std::move(then));
}
