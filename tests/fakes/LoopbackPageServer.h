#pragma once

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

// A minimal HTTP/1.0 server on 127.0.0.1, on a port of the system's choosing: every path answers with a
// small page unless a page was set for it. For the web engine's tests and benchmarks, which must reach
// nothing beyond the loopback. Needs Qt Network.
class LoopbackPageServer : public QObject {
public:
    QStringList requests; // path and query, in order
    QMap<QString, QByteArray> pages;
    std::function<void(const QString&)> requested; // told of each request as it arrives

    bool start() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        return server_.listen(QHostAddress::LocalHost, 0);
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    int count(const QString& target) const { return int(requests.count(target)); }

private:
    void serve(QTcpSocket* socket) {
        QByteArray& buffer = buffers_[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QString target = QString::fromLatin1(buffer.split(' ').value(1));
        buffers_.remove(socket);
        requests << target;
        if (requested)
            requested(target);
        QByteArray status = "200 OK", body;
        if (target == QLatin1String("/favicon.ico"))
            status = "404 Not Found";
        else
            body = pages.value(target, "<html><body><p>" + target.toUtf8() + "</p></body></html>");
        socket->write("HTTP/1.0 " + status + "\r\nContent-Type: " + contentType(target) +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    static QByteArray contentType(const QString& target) {
        if (target.endsWith(QLatin1String(".js")))
            return "text/javascript; charset=utf-8";
        return "text/html; charset=utf-8";
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};
