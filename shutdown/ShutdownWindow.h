#pragma once

#include "forms/Form.h"
#include "forms/FormWindow.h"
#include "shutdown/ShutdownCommands.h"
#include "shutdown/ShutdownEngine.h"
#include "shutdown/ShutdownState.h"

#include <QList>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
struct BoxMessage;

class ShutdownWindow;
using ShutdownForm = FormOf<ShutdownWindow, ShutdownState>;

// 关机: the direct actions, the scheduling controls behind "定时" and the run panel of a running task.
// The task's hidden fields are the engine's.
class ShutdownWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ShutdownWindow(ShutdownForm& form);

    ShutdownEngine& engine() { return engine_; }
    // Label6 := the time left as the fields hold it.
    void showTimeLeft();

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
    void Timer1Timer();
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
    enum class AfterStart { Stay, EndApplication };
    void runAction(ShutdownAction action, AfterStart after);
    void runDirectAction(ShutdownAction action);
    void showMessage(const BoxMessage& message);
    void closeReminder();

    ShutdownForm& form_;
    ShutdownEngine engine_;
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
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QList<QWidget*> coveredByRunPanel_;
};
