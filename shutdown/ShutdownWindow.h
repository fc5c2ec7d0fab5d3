#pragma once

#include "forms/FormWindow.h"
#include "forms/FormWithModel.h"

#include <QList>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class ShutdownTask;
struct BoxMessage;

class ShutdownWindow;
using ShutdownForm = FormWithModel<ShutdownWindow, ShutdownTask>;

// 关机: the direct actions, the scheduling controls behind "定时" and the run panel of a running task. It
// edits and draws the task, which holds the hidden fields, the countdown and the commands.
class ShutdownWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ShutdownWindow(ShutdownForm& form);

    bool loadHandler() override;

    // Handlers, named after their control and event.
    void Command4Click();
    void Command3Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void Option1Click();
    void Option2Click();
    void Command5Click();
    void Command1Click();
    void Command2Click();
    void Timer2Timer();

protected:
    bool queryUnload() override;
    void unloadHandler() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildActionRow();
    void buildSchedulingControls();
    void buildRunPanel();
    void setOuterSize(int widthTwips, int heightTwips); // designed size, frame included
    void showRunPanel(bool shown);
    void showMessage(const BoxMessage& message);

    ShutdownForm& form_;
    ShutdownTask& task_;
    QPixmap background_;
    bool clockHasTicked_ = false;

    QPushButton* Command4 = nullptr;
    QPushButton* Command3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLabel* Label3[3] = {};
    QCheckBox* Check3 = nullptr;
    QPushButton* Command1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command5 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton* Command2 = nullptr;
    QTimer* Timer2 = nullptr;
    QList<QWidget*> coveredByRunPanel_;
};
