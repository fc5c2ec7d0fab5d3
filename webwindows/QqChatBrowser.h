#pragma once

#include <QWidget>

struct Services;

// The window's browser control, which is never seen: navigating hands the address to the desktop's
// handler of its protocol (the QQ client registers "Tencent://"). Failures are not reported.
class QqChatBrowser : public QWidget {
    Q_OBJECT
public:
    QqChatBrowser(Services& services, QWidget* parent);
    void Navigate(const QString& url);

private:
    Services& services_;
};
