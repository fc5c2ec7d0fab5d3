#include "app/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {
const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
// A running program answers at once; a busy one (starting up, a modal box) within a moment.
constexpr int connectMs = 1000;
constexpr int answerMs = 3000;
} // namespace

SingleInstance::SingleInstance(QString serverName, QObject* parent)
    : QObject(parent), serverName_(std::move(serverName)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::handOverToRunning() {
    if (askRunningToShow())
        return true;
    server_ = new QLocalServer(this);
    // No access options: with them the toolkit would put its socket over a running program's instead of
    // reporting the name as taken. The user's runtime folder, where the name points, keeps other users out.
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
    if (server_->listen(serverName_))
        return false;
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
        // Another start may have begun listening a moment ago; otherwise the name is left over from a
        // program that ended without closing it (killed, crashed), and nobody answers on it.
        if (askRunningToShow())
            return true;
        QLocalServer::removeServer(serverName_);
        server_->listen(serverName_);
    }
    return false;
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

// A running program that does not answer counts as none: this start takes over rather than show nothing.
bool SingleInstance::askRunningToShow() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(connectMs))
        return false;
    socket.write(showRequest);
    socket.flush();
    while (socket.bytesAvailable() < shownAnswer.size())
        if (!socket.waitForReadyRead(answerMs))
            return false;
    return socket.read(shownAnswer.size()) == shownAnswer;
}

void SingleInstance::answer() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one short request is read; anything longer or different is dropped with the
            // connection.
            if (socket->bytesAvailable() < showRequest.size())
                return;
            const bool asked = socket->read(showRequest.size()) == showRequest;
            if (asked) {
                socket->write(shownAnswer); // first: loading the main window again may take a while
                socket->flush();
            }
            socket->disconnectFromServer();
            if (asked)
                emit showRequested();
        });
    }
}
