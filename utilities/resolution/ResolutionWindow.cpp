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
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <chrono>
#include <optional>

static void initResolutionResources() {
    Q_INIT_RESOURCE(resolution);
}

namespace {

// One deadline for the whole reading of an opening: a desktop that has not answered by then is not asked
// again until the window opens anew.
constexpr std::chrono::milliseconds readingDeadline{3000};

// Where the desktop keeps the mode to itself, its own display settings are where the user can change it.
void offerDesktopDisplaySettings(Services& services, QWidget* parent) {
    const SystemToolRow* settings = findSystemTool(SystemToolRow::Purpose::DisplaySettings);
    const bool opened = settings && services.os.commands->startTool(settings->command, settings->style);
    services.message(parent,
                     opened ? QStringLiteral("此桌面的分辨率由桌面自己管理，本程序无法直接更改。\n"
                                             "已为您打开系统的“显示器设置”，请在那里更改分辨率。")
                            : QStringLiteral("此桌面的分辨率由桌面自己管理，本程序无法直接更改。\n"
                                             "请在系统设置的“显示器”中更改分辨率。"),
                     QStringLiteral("更改分辨率"), MessageIcon::Information);
}

// What a switch or a restore answered: a failure that kept it from being tried is shown (and counts as 0), a
// desktop that keeps the mode to itself offers its own settings; otherwise the platform's code, not shown.
int32_t showChangeAnswer(Services& services, QWidget* parent, const DisplayChangeResult& result) {
    if (result.desktopOwnsMode) {
        offerDesktopDisplaySettings(services, parent);
        return result.code;
    }
    if (!result.failure.empty()) {
        services.message(parent, QString::fromStdString(result.failure), QStringLiteral("ZEdo"),
                         MessageIcon::Stop);
        return 0;
    }
    return result.code;
}

} // namespace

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
    state_.switched = false;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        move(primary->geometry().center() - rect().center());
    // One reading of the displays serves the whole opening. Asking a compositor's program takes a while, so
    // the window shows at once and fills in what was read when the answer comes.
    waitFor(Waiting::Reading);
    Label1->setText(QStringLiteral("正在读取当前的屏幕分辨率…"));
    state_.line.read(form_.services().os.displayModes, readingDeadline, this,
                     [this](const DisplayReading& reading) { takeReading(reading); });
    return true;
}

void ResolutionWindow::takeReading(const DisplayReading& reading) {
    screenSize_ = reading.size;
    if (!screenSize_.isValid())
        if (const QScreen* primary = QGuiApplication::primaryScreen())
            screenSize_ = primary->geometry().size() * primary->devicePixelRatio();
    state_.savedWidth = GetScreenWidthPx();
    state_.savedHeight = GetScreenHeightPx();
    state_.modeAtLoad = {};
    fillDevMode(state_.modeAtLoad, state_.savedWidth, state_.savedHeight, 0);
    if (reading.modeKnown)
        state_.modeAtLoad = reading.mode;
    desktopAnswered_ = reading.answered;
    Label1->setText(reading.answered ? currentResolutionText(state_.savedWidth, state_.savedHeight)
                                     : QStringLiteral("未能从桌面读取当前的屏幕分辨率"));
    waitFor(Waiting::Nothing);
}

void ResolutionWindow::waitFor(Waiting waiting) {
    waiting_ = waiting;
    Frame1->setEnabled(waiting == Waiting::Nothing);
    Command1->setEnabled(waiting == Waiting::Nothing);
    Command3->setEnabled(waiting != Waiting::Switching);
}

int32_t ResolutionWindow::ChangeRes(int16_t width, int16_t height, int16_t bits) {
    fillDevMode(state_.devMode, width, height, bits);
    return applyDevMode();
}

int32_t ResolutionWindow::applyDevMode() {
    Services& services = form_.services();
    if (!desktopAnswered_) {
        offerDesktopDisplaySettings(services, this);
        return display::DISP_CHANGE_FAILED;
    }
    const std::shared_ptr<DisplayModes> modes = services.os.displayModes;
    if (!modes)
        return showChangeAnswer(services, this, {display::DISP_CHANGE_FAILED, "本机不提供更改分辨率的功能"});
    auto answered = std::make_shared<std::optional<int32_t>>();
    waitFor(Waiting::Switching);
    state_.line.change(modes, state_.devMode, display::CDS_UPDATEREGISTRY, this,
                       [this, answered](const DisplayChangeResult& result) {
                           waitFor(Waiting::Nothing);
                           *answered = showChangeAnswer(form_.services(), this, result);
                           if (result.code == display::DISP_CHANGE_SUCCESSFUL && result.failure.empty())
                               state_.switched = true;
                           if (closeAfterSwitch_)
                               close();
                       });
    return answered->value_or(display::DISP_CHANGE_FAILED);
}

// Only a switch that took effect is undone, back to the mode of the window's load, refresh rate included;
// the colour depth stays as last switched. A close with nothing switched asks the display for nothing. The
// window is going: an answer that comes later is shown without it.
void ResolutionWindow::RestoreRes() {
    if (!state_.switched)
        return;
    const uint32_t lastDepth = state_.devMode.dmBitsPerPel; // kept in the record, not sent
    state_.devMode = state_.modeAtLoad;
    state_.devMode.dmBitsPerPel = lastDepth;
    state_.switched = false;
    Services& services = form_.services();
    const std::shared_ptr<DisplayModes> modes = services.os.displayModes;
    if (!modes) {
        showChangeAnswer(services, this, {display::DISP_CHANGE_FAILED, "本机不提供更改分辨率的功能"});
        return;
    }
    state_.line.change(modes, state_.devMode, display::CDS_UPDATEREGISTRY, &form_.registry(),
                       [&services, window = QPointer<QWidget>(this)](const DisplayChangeResult& result) {
                           showChangeAnswer(services, window, result);
                       });
}

int16_t ResolutionWindow::GetScreenWidthPx() const {
    return int16_t(screenSize_.width());
}

int16_t ResolutionWindow::GetScreenHeightPx() const {
    return int16_t(screenSize_.height());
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

// A switch on its way is seen through: the window closes once the display has answered, and then restores.
bool ResolutionWindow::queryUnload() {
    if (waiting_ != Waiting::Switching)
        return true;
    closeAfterSwitch_ = true;
    return false;
}

void ResolutionWindow::unloadHandler() {
    RestoreRes();
}

void ResolutionWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(rect(), background_);
}
