#pragma once

#include <QObject>

class FormRegistry;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SearchQuery;
struct Services;

// The search box of the main page: the keyword field with its placeholder, "搜索" (360 search) and "↓"
// (the engine menu of the window QQ聊天). Built into the area the main window gives it; the field's text is
// the keyword of the shared query.
class SearchBox : public QObject {
    Q_OBJECT
public:
    // searchBoxActivated is the main window's variable and query the program's: both outlive the window.
    SearchBox(QWidget* area, Services& services, FormRegistry& registry, qint16& searchBoxActivated,
              SearchQuery& query);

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
    SearchQuery& query_;
    QLineEdit* sousuo = nullptr;
    QLabel* Label5 = nullptr;
};
