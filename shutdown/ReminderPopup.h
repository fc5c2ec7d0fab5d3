#pragma once

#include "forms/FormWindow.h"
#include "forms/FormWithModel.h"
#include "shutdown/SlideArithmetic.h"

#include <memory>

class ClickableLabel;
class PictureBox;
class QComboBox;
class QFrame;
class QPushButton;
class QTimer;
class ReminderNotice;
class ShutdownTask;
struct ReminderAnswer;

class ReminderPopup;
using ReminderForm = FormWithModel<ReminderPopup, ShutdownTask>;

// 消息: the borderless always-on-top reminder that slides up above the taskbar, shows the time left and
// offers to postpone the task, through the task. Where the window does not go where it asks, it rests where
// the window system puts it, beside the desktop's notification.
class ReminderPopup : public FormWindow {
    Q_OBJECT
public:
    explicit ReminderPopup(ReminderForm& form);
    ~ReminderPopup() override;

    void setMessage(const QString& text); // Label2
    // The popup's place in twips on the screen it slides on.
    QRect placeTwips() const { return place_; }

    bool loadHandler() override;

    // Handlers, named after their control and event.
    void Timer1Timer();
    void Timer2Timer();
    void Command1Click();
    void Image2Click();
    void Image1MouseMove();
    void Image2MouseMove();
    void Image2MouseDown();
    void Image2MouseUp();
    void Label2Click();
    void Command2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void unloadHandler() override;

private:
    // Slides out where the popup places itself; elsewhere it goes at once, as nobody would see the slide.
    void leave();
    // Gives up placing itself: asks once for the resting place and adds the desktop's notification.
    void restWithNotice();
    void answer(const ReminderAnswer& answer);
    SlideScreen currentScreen();
    QSize sizeTwips() const;
    void moveTo(const QRect& placeTwips);
    void showClosePicture(PictureBox* source);

    ReminderForm& form_;
    QRect place_;     // twips, relative to the screen
    QPoint screenAt_; // pixels, the screen's top-left corner
    bool placesItself_ = true;
    AskedPlaces asked_;      // pixels
    bool misplaced_ = false; // the window system reported the popup where it did not ask to be
    bool hasMessage_ = false;
    std::unique_ptr<ReminderNotice> notice_; // where it cannot place itself: the desktop's notification

    QFrame* Frame1 = nullptr;
    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    PictureBox* Image3 = nullptr;
    PictureBox* Image4 = nullptr;
    ClickableLabel* Label2 = nullptr;
    QComboBox* Combo5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
};
