#pragma once

#include <QObject>

class FormRegistry;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct Services;

// The search box of the main page: the keyword field with its placeholder, "搜索" (360 search) and "↓"
// (the engine menu of the window QQ聊天). Built into the area the main window gives it.
class SearchBox : public QObject {
    Q_OBJECT
public:
    // searchBoxActivated is the main window's variable: it outlives the window.
    SearchBox(QWidget* area, Services& services, FormRegistry& registry, qint16& searchBoxActivated);

    void sousuoClick();
    void baidusouClick();
    void qitasouClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The hint when there is no keyword the user typed; true when there is one.
    bool keywordCheck();
    void setHint(const QString& text); // Label5

    Services& services_;
    FormRegistry& registry_;
    qint16& searchBoxActivated_;
    QLineEdit* sousuo = nullptr;
    QLabel* Label5 = nullptr;
};
