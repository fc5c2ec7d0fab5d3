#pragma once

#include "forms/FormWindow.h"
#include "platform/ScreenCapture.h"
#include "utilities/magnifier/DrawnView.h"
#include "utilities/magnifier/MagnifierState.h"

#include <optional>

class QKeyEvent;
class QLineEdit;
class QScrollBar;
class QSocketNotifier;
class QTimer;
class QToolButton;
class ZoomView;

// 放大镜: a live, enlarged image of the screen around the cursor.
class MagnifierWindow : public FormWindow {
    Q_OBJECT
public:
    explicit MagnifierWindow(MagnifierForm& form);

    bool loadHandler() override;

    // The window's own procedures.
    void InitView();
    void MagnifyAt(QPoint cursor);
    void DrawGrid();

    // Handlers, named after their control and event.
    void chkGridClick();
    void chkOnTopClick();
    void hsbZoomChange();
    void txtZoomGotFocus();
    bool txtZoomKeyPress(QKeyEvent* event); // true when the key is swallowed
    void txtZoomLostFocus();
    void tmrZoomTimer();
    void Timer1Timer();

    QToolButton* chkGrid = nullptr;
    QToolButton* chkOnTop = nullptr;
    QScrollBar* hsbZoom = nullptr;
    QLineEdit* txtZoom = nullptr;
    ZoomView* picZoom = nullptr;
    QWidget* PicTemp = nullptr; // off-screen: sized to the source area; the capture buffer holds its pixels
    QTimer* tmrZoom = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void unloadHandler() override;

private:
    QToolButton* addToggle(const char* name, const QString& tip, const QString& icon);
    void layoutControls();
    void setStaysOnTop(bool onTop);
    void watchPointer(bool watch);
    // While the capture cannot give the screen, the view says why; true then.
    bool showCaptureMessage(ScreenCapture* capture);
    // The caption timer rests while the pointer is still, where the capture service can wake it.
    void restCaptionIfStill();
    void wakeCaption();
    bool captionResting() const; // waiting for pointer news

    MagnifierForm& form_;
    MagnifierState& state_;
    // The capture the view shows and what it was drawn with; a pass that would draw the same is skipped.
    CapturedImage shownCapture_;
    std::optional<DrawnView> shownView_;
    CapturedImage nextCapture_;
    std::optional<QPoint> captionShownFor_; // the cursor the caption shows
    bool applyingZoomText_ = false;
    QString shownMessage_; // the line the view shows instead of the screen
    QSize messageViewSize_;
    QSocketNotifier* pointerNews_ = nullptr; // enabled while the caption timer rests; wakes it
};
