#pragma once

#include "platform/DesktopNotifier.h"

#include <map>
#include <vector>

// Records what the program shows and closes; a test plays the desktop's part with invoke() and end().
class FakeDesktopNotifier : public DesktopNotifier {
public:
    struct Shown {
        Id id;
        DesktopNotification notification;
    };
    std::vector<Shown> shown;   // every show
    std::vector<Shown> updates; // every update, in order
    std::vector<Id> closed;     // every close by the program

    Id show(const DesktopNotification& notification, Callbacks callbacks) override {
        const Id id = nextId_++;
        shown.push_back({id, notification});
        callbacks_[id] = std::move(callbacks);
        return id;
    }
    void update(Id id, const DesktopNotification& notification) override {
        if (callbacks_.count(id))
            updates.push_back({id, notification});
    }
    void close(Id id) override {
        closed.push_back(id);
        callbacks_.erase(id);
    }

    bool isShown(Id id) const { return callbacks_.count(id) != 0; }
    // The latest content of a notification still shown.
    const DesktopNotification* current(Id id) const {
        if (!isShown(id))
            return nullptr;
        for (auto it = updates.rbegin(); it != updates.rend(); ++it)
            if (it->id == id)
                return &it->notification;
        for (const Shown& s : shown)
            if (s.id == id)
                return &s.notification;
        return nullptr;
    }

    // The user picks an action; the notification stays, as a resident one does.
    void invoke(Id id, const std::string& actionKey) {
        if (auto found = callbacks_.find(id); found != callbacks_.end() && found->second.actionInvoked) {
            const auto callback = found->second.actionInvoked;
            callback(actionKey);
        }
    }
    // The desktop takes the notification away.
    void end(Id id, NotificationEnd why) {
        auto found = callbacks_.find(id);
        if (found == callbacks_.end())
            return;
        const auto callback = found->second.closed;
        callbacks_.erase(found);
        if (callback)
            callback(why);
    }

private:
    std::map<Id, Callbacks> callbacks_;
    Id nextId_ = 1;
};
