#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

class ChildPrograms;
class QWidget;

enum class MessageIcon { None, Information, Warning, Stop };

// A modal box with a text, a title, an icon and one OK button; returns when it is closed.
class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual void show(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
};

class ClipboardService {
public:
    virtual ~ClipboardService() = default;
    // Clears the clipboard, then puts the text on it. False when the clipboard cannot be used.
    virtual bool setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

class ClockService {
public:
    virtual ~ClockService() = default;
    // Local date and time; an invalid value when it cannot be read.
    virtual QDateTime now() const = 0;
    // Milliseconds on a clock that never goes back and keeps counting while the machine sleeps.
    virtual qint64 elapsedMs() const = 0;
};

struct UiServices {
    std::shared_ptr<MessageBoxService> messages;
    std::shared_ptr<ClipboardService> clipboard;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<ChildPrograms> programs; // the toolbox's own programs it starts (the music player)
};

UiServices makeQtUiServices();
