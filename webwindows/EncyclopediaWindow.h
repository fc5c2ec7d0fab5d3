#pragma once

#include "forms/Form.h"
#include "forms/FormWindow.h"

class EncyclopediaWindow;
class QMenuBar;
class QPlainTextEdit;

using EncyclopediaForm = FormOf<EncyclopediaWindow>;

// 电脑百科: the article reader. Its menus list the articles of the data folder; the chosen one fills Text1.
class EncyclopediaWindow : public FormWindow {
    Q_OBJECT
public:
    explicit EncyclopediaWindow(EncyclopediaForm& form);

    // All article items share this handler; path is the article's data path.
    void ArticleClick(const QString& path);
    void QuitClick(); // "退出"
    void FormResize();

    QMenuBar* menuBar = nullptr;
    QPlainTextEdit* Text1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();

    EncyclopediaForm& form_;
    bool reportingLayoutFailure_ = false;
};
