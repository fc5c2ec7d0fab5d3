#pragma once

#include "platform/OsServices.h"
#include "platform/ui/BoxMessage.h"
#include "platform/ui/UiServices.h"
#include "platform/ui/WebSettings.h"

#include <QByteArray>
#include <QString>

// Everything a window may ask of the world outside it.
struct Services {
    OsServices os;
    UiServices ui;
    WebSettings web;
    // The only folder the music player's web engine module is looked for in; empty, the program's own places.
    QString musicBrowserModuleFolder;
    // The music player's own program (empty: there is none), and the folder it is handed so that it chooses
    // the same data folder as this program.
    QString musicPlayerProgram;
    QString programFolder;

    // Text for and from files, command lines and the platform's byte strings.
    QByteArray toAnsi(const QString& text) const {
        return QByteArray::fromStdString(os.codec->toAnsi(text.toStdString()));
    }
    QString fromAnsi(const QByteArray& bytes) const {
        return QString::fromStdString(os.codec->fromAnsi(bytes.toStdString()));
    }
    QString dataPath(const QString& relative) const {
        return QString::fromStdString(os.dataFolder->path(relative.toStdString()));
    }
    void message(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) const {
        ui.messages->show(parent, text, title, icon);
    }
    void message(QWidget* parent, const BoxMessage& box) const {
        message(parent, box.text, box.title, box.icon);
    }
};
