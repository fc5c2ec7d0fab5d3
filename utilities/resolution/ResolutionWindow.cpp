#include "utilities/resolution/ResolutionWindow.h"

#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "launchers/SystemTools.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Services.h"
#include "platform/ui/Twips.h"
#include "utilities/resolution/DisplayModeTable.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

static void initResolutionResources() {
    Q_INIT_RESOURCE(resolution);
}

ResolutionWindow::ResolutionWindow(ResolutionForm& form) : FormWindow(form), form_(form), state_(form.state) {
    initResolutionResources();
    setWindowTitle(QStringLiteral("更改分辨率"));
    // A fixed dialog frame, no minimise or maximise button, no taskbar entry.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setOutOfTaskbar();
    setFixedSize(twipsSize(5040, 2910));
    background_ = QIcon(QStringLiteral(":/resolution/art/background.svg")).pixmap(size());

    Frame1 = new QGroupBox(QStringLiteral("请选择一种分辨率"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twipsRect(180, 120, 4680, 1020));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setAccessibleName(QStringLiteral("请选择一种分辨率"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert); // the list is fixed; Enter adds nothing
    Combo1->setEditText(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(240, 420, 4200, 390));

    Label1 = addLabel(this, "Label1", QString(), {180, 1320, 4680, 330});

    Command1 = addButton(this, "Command1", QStringLiteral("立即更改"), {900, 2040, 1455, 450});
    connect(Command1, &QPushButton::clicked, this, &ResolutionWindow::Command1Click);
    Command3 = addButton(this, "Command3", QStringLiteral("关闭"), {2685, 2040, 1455, 450});
    connect(Command3, &QPushButton::clicked, this, &ResolutionWindow::Command3Click);
}

bool ResolutionWindow::loadHandler() {
    for (const DisplayModeItem& mode : displayModeTable())
        Combo1->addItem(QString::fromUtf8(mode.text));
    // The first item is selected, not only shown: "立即更改" then does what the box says.
    Combo1->setCurrentIndex(0);
    // One reading of the displays serves the whole opening: asking a compositor's program takes a while.
    if (DisplayModes* modes = form_.services().os.displayModes.get())
        modes->read();
    state_.savedWidth = GetScreenWidthPx();
    state_.savedHeight = GetScreenHeightPx();
    state_.switched = false;
    state_.modeAtLoad = {};
    fillDevMode(state_.modeAtLoad, state_.savedWidth, state_.savedHeight, 0);
    if (DisplayModes* modes = form_.services().os.displayModes.get())
        modes->currentMode(state_.modeAtLoad);
    Label1->setText(currentResolutionText(state_.savedWidth, state_.savedHeight));
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        move(primary->geometry().center() - rect().center());
    return true;
}

int32_t ResolutionWindow::ChangeRes(int16_t width, int16_t height, int16_t bits) {
    fillDevMode(state_.devMode, width, height, bits);
    return applyDevMode();
}

int32_t ResolutionWindow::applyDevMode() {
    DisplayModes* modes = form_.services().os.displayModes.get();
    const DisplayChangeResult result =
        modes ? modes->change(state_.devMode, display::CDS_UPDATEREGISTRY)
              : DisplayChangeResult{display::DISP_CHANGE_FAILED, "本机不提供更改分辨率的功能"};
    if (result.desktopOwnsMode) {
        offerDesktopDisplaySettings();
        return result.code;
    }
    if (!result.failure.empty()) {
        form_.services().message(this, QString::fromStdString(result.failure), QStringLiteral("ZEdo"),
                                 MessageIcon::Stop);
        return 0;
    }
    if (result.code == display::DISP_CHANGE_SUCCESSFUL)
        state_.switched = true;
    return result.code;
}

// Where the desktop keeps the mode to itself, its own display settings are where the user can change it.
void ResolutionWindow::offerDesktopDisplaySettings() {
    const SystemToolRow* settings = findSystemTool(QStringLiteral("Command9")); // 显示器设置
    const bool opened =
        settings && form_.services().os.commands->startTool(settings->command, settings->style);
    form_.services().message(this,
                             opened ? QStringLiteral("此桌面的分辨率由桌面自己管理，本程序无法直接更改。\n"
                                                     "已为您打开系统的“显示器设置”，请在那里更改分辨率。")
                                    : QStringLiteral("此桌面的分辨率由桌面自己管理，本程序无法直接更改。\n"
                                                     "请在系统设置的“显示器”中更改分辨率。"),
                             QStringLiteral("更改分辨率"), MessageIcon::Information);
}

// Only a switch that took effect is undone, back to the mode of the window's load, refresh rate included;
// the colour depth stays as last switched. A close with nothing switched asks the display for nothing.
void ResolutionWindow::RestoreRes() {
    if (!state_.switched)
        return;
    const uint32_t lastDepth = state_.devMode.dmBitsPerPel; // kept in the record, not sent
    state_.devMode = state_.modeAtLoad;
    state_.devMode.dmBitsPerPel = lastDepth;
    applyDevMode();
    state_.switched = false;
}

QSize ResolutionWindow::screenSizePx() const {
    int width = 0, height = 0;
    if (DisplayModes* modes = form_.services().os.displayModes.get();
        modes && modes->currentSize(width, height))
        return QSize(width, height);
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().size() * primary->devicePixelRatio() : QSize();
}

int16_t ResolutionWindow::GetScreenWidthPx() const {
    return int16_t(screenSizePx().width());
}

int16_t ResolutionWindow::GetScreenHeightPx() const {
    return int16_t(screenSizePx().height());
}

void ResolutionWindow::Command1Click() {
    // The item whose text is in the box; text typed over it that names no item selects nothing.
    const int position = Combo1->findText(Combo1->currentText(), Qt::MatchExactly);
    const DisplayModeItem mode = displayModeAt(position);
    ChangeRes(mode.width, mode.height, mode.bits);
}

void ResolutionWindow::Command3Click() {
    FormRegistry& registry = form_.registry();
    if (form_.unload())
        registry.showModeless(FormNames::mainWindow);
}

void ResolutionWindow::unloadHandler() {
    RestoreRes();
}

void ResolutionWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}
