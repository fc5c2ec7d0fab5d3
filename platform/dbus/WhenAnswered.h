#pragma once

#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QObject>

#include <functional>

// Runs `answered` with the reply to an asynchronous call once it comes, unless `owner` has gone by then.
inline void whenAnswered(QObject* owner, const QDBusPendingCall& call,
                         std::function<void(const QDBusPendingCall&)> answered) {
    auto* watcher = new QDBusPendingCallWatcher(call, owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                         done->deleteLater(); // deferred: the reply stays readable, whatever answered does
                         answered(*done);
                     });
}
