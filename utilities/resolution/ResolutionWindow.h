#pragma once

#include "forms/FormWindow.h"
#include "utilities/resolution/ResolutionState.h"

#include <QPixmap>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// 分辨率: switches the primary display to one of nine modes while it is open.
class ResolutionWindow : public FormWindow {
    Q_OBJECT
public:
    explicit ResolutionWindow(ResolutionForm& form);

    bool loadHandler() override;

    // The window's own procedures. ChangeRes answers the platform's code when the display answers at once;
    // where the desktop's program is asked, the answer is shown when it comes, and until then ChangeRes
    // counts as nothing switched (DISP_CHANGE_FAILED).
    int32_t ChangeRes(int16_t width, int16_t height, int16_t bits);
    void RestoreRes();
    // The screen's size in pixels as this opening read it.
    int16_t GetScreenWidthPx() const;
    int16_t GetScreenHeightPx() const;

    // Handlers, named after their control and event.
    void Command1Click();
    void Command3Click();

    QGroupBox* Frame1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command3 = nullptr;

protected:
    bool queryUnload() override;
    void unloadHandler() override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the window waits for: the controls that would act on the display wait with it.
    enum class Waiting { Nothing, Reading, Switching };
    void waitFor(Waiting waiting);
    void takeReading(const DisplayReading& reading);
    int32_t applyDevMode(); // hands the record to the display service; a run-time failure is shown

    ResolutionForm& form_;
    ResolutionState& state_;
    QPixmap background_;
    QSize screenSize_;
    bool desktopAnswered_ = true; // false: this opening leaves every switch to the desktop's own settings
    Waiting waiting_ = Waiting::Nothing;
    bool closeAfterSwitch_ = false;
};
