#pragma once

#include "forms/Form.h"
#include "forms/FormWindow.h"

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QqChatBrowser;
class QqChatWindow;
struct SearchEngine;

using QqChatForm = FormOf<QqChatWindow>;

// QQ聊天: a small bar that opens a QQ chat with a number, and owner of the hidden engine menu "搜索"
// that the main window pops up beside its search box.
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
    // The main window's keyword box, read at the moment of the click.
    QString mainWindowKeyword() const;

    QqChatForm& form_;
};
