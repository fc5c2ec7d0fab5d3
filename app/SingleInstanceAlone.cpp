#include "app/SingleInstance.h"

// Built where the toolkit has no local sockets (a Qt without its Network module): every start runs on its
// own.
SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOverToRunning() {
    return false;
}

bool SingleInstance::isListening() const {
    return false;
}
