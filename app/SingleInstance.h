#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// One running program per user and display. The first start listens on a local server of that name; a later
// start asks it to bring its main window forward and ends. Nothing here knows of windows: the running
// program answers showRequested. Built without local sockets (SingleInstanceAlone.cpp, for a Qt without its
// Network module), every start runs on its own.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when a running program took the request to show itself: this start should end. Otherwise this
    // start is the running one from now on, listening for later starts where it could.
    bool handOverToRunning();
    bool isListening() const;

signals:
    void showRequested();

private:
    bool askRunningToShow() const;
    void answer();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};
