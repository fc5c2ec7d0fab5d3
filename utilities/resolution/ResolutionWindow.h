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

    // The window's own procedures.
    int32_t ChangeRes(int16_t width, int16_t height, int16_t bits);
    void RestoreRes();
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
    void unloadHandler() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize screenSizePx() const;
    int32_t applyDevMode(); // hands the record to the display service; a run-time failure is shown
    void offerDesktopDisplaySettings();

    ResolutionForm& form_;
    ResolutionState& state_;
    QPixmap background_;
};
