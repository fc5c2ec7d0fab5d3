#pragma once

#include "forms/FormWindow.h"
#include "forms/FormWithModel.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QqChatBrowser;
class QqChatWindow;
class SearchQuery;
struct SearchEngine;

using QqChatForm = FormWithModel<QqChatWindow, SearchQuery>;

// QQ聊天: a small bar that opens a QQ chat with a number, and owner of the hidden engine menu "搜索"
// that the main window's search box asks for through the shared query, whose keyword the items search.
class QqChatWindow : public FormWindow {
    Q_OBJECT
public:
    explicit QqChatWindow(QqChatForm& form);

    void Command2Click();
    void SearchItemClick(const SearchEngine& engine);

    QComboBox* Combo1 = nullptr;
    QPushButton* Command2 = nullptr;
    QqChatBrowser* WebBrowser1 = nullptr;
    QLabel* Label1 = nullptr;
    QMenu* searchMenu = nullptr; // objectName "搜索"

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QqChatForm& form_;
};
