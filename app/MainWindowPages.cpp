// The tab strip and the five pages of the main window.
#include "app/MainWindow.h"

#include "app/ToolWindowTable.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "launchers/SystemTools.h"
#include "launchers/WebDirectoryLinks.h"
#include "launchers/WebHyperlink.h"
#include "launchers/WebSearchBox.h"
#include "launchers/WebUrls.h"
#include "platform/ui/FontFamilies.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/Twips.h"
#include "sysinfo/HardwareReportActions.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int scrollBarWidth = 255;

QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                 const QString& style = {}) {
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    if (!style.isEmpty())
        label->setStyleSheet(style);
    return label;
}

QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    // A long caption ("设置程序访问和计算机默认值") gets a smaller face rather than being cut off.
    QFont font = button->font();
    while (QFontMetrics(font).horizontalAdvance(caption) > geometry.width() - 10 && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != button->font())
        button->setFont(font);
    return button;
}

// 楷体 where it exists, else the installed KaiTi-style face (AR PL UKai).
QString kaiTiFamily() {
    return firstInstalledFamily({QStringLiteral("KaiTi"), QStringLiteral("楷体"),
                                 QStringLiteral("AR PL UKai CN"), QStringLiteral("AR PL UKai TW")});
}
} // namespace

// The inner frame of a scrolling page: the page's own child frame (Frame12, Frame13, Frame14).
QWidget* innerFrameOf(QWidget* page) {
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !qobject_cast<QScrollBar*>(widget) &&
            widget->objectName().startsWith(QLatin1String("Frame")))
            return widget;
    }
    return nullptr;
}

QFrame* MainWindow::addPage(const char* name) {
    auto* page = new QFrame(this);
    page->setObjectName(QString::fromLatin1(name));
    page->setFrameShape(QFrame::NoFrame);
    page->setGeometry(twipsRect(0, 1680, 9240, 5280));
    page->setProperty("page", true);
    page->setVisible(false);
    static const char* order[] = {"Frame1", "Frame2", "Frame3", "Frame4", "Frame7"};
    for (int i = 0; i < 5; ++i)
        if (qstrcmp(order[i], name) == 0)
            pages_[i] = page;
    return page;
}

QFrame* MainWindow::addScrollingPage(const char* pageName, const char* innerName, const char* barName,
                                     int innerHeight, int maximum, int smallChange, int largeChange) {
    QFrame* page = addPage(pageName);
    auto* inner = new QFrame(page);
    inner->setObjectName(QString::fromLatin1(innerName));
    inner->setGeometry(twipsRect(0, 0, 9240 - scrollBarWidth, innerHeight));
    inner->setAutoFillBackground(true);
    inner->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; }").arg(QLatin1String(innerName)));
    auto* bar = new QScrollBar(Qt::Vertical, page);
    bar->setObjectName(QString::fromLatin1(barName));
    bar->setGeometry(twipsRect(9240 - scrollBarWidth, 0, scrollBarWidth, 5280));
    bar->setRange(0, maximum);
    bar->setSingleStep(smallChange);
    bar->setPageStep(largeChange);
    bar->setValue(0);
    // valueChanged covers both the thumb being dragged and the value settling.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ScrollChange(bar); });
    page->installEventFilter(this);
    return inner;
}

void MainWindow::buildTabStrip() {
    struct Tab {
        const char* picture;
        const char* label;
        int left;
        int width;
        const char* caption;
        const char* art;
        int page; // index into pages_, -1 for the encyclopedia window
    };
    static const Tab tabs[] = {
        {"Image1", "Label6", 240, 765, " 主界面", ":/art/tab-main.svg", 0},
        {"Image2", "Label7", 1320, 765, "系统工具", ":/art/tab-tools.svg", 1},
        {"Image3", "Label8", 2400, 765, "功能大全", ":/art/tab-features.svg", 2},
        {"Image4", "Label9", 3480, 765, "网海指迷", ":/art/tab-links.svg", 3},
        {"Image6", "Label11", 4560, 795, "电脑百科", ":/art/tab-encyclopedia.svg", -1},
        {"Image7", "Label12", 5640, 795, "关于...", ":/art/tab-about.svg", 4},
    };
    for (const Tab& tab : tabs) {
        auto* picture = new PictureBox(this);
        picture->setObjectName(QString::fromLatin1(tab.picture));
        picture->setGeometry(twipsRect(tab.left, 480, tab.width, 765));
        picture->setPicture(QString::fromLatin1(tab.art));
        picture->setAccessibleName(QString::fromUtf8(tab.caption).trimmed());
        picture->setToolTip(QString::fromUtf8(tab.caption).trimmed());
        const int page = tab.page;
        connect(picture, &PictureBox::clicked, this, [this, page] {
            if (page < 0)
                Image6Click();
            else
                ShowPage(pages_[page]);
        });
        auto* caption =
            addLabel(this, tab.label, QString::fromUtf8(tab.caption), twipsRect(tab.left, 1320, 900, 255),
                     QStringLiteral("color: white; background: transparent;"));
        caption->setProperty("tabCaption", true);
    }
}

void MainWindow::ShowPage(QFrame* page) {
    const QRect rect = pageRectTwips();
    page->move(twipsPoint(rect.left(), rect.top()));
    page->resize(twipsSize(rect.width(), rect.height()));
    HideAllPages();
    page->setVisible(true);
    auto* bar = page->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    QWidget* inner = innerFrameOf(page);
    const int innerWidth = rect.width() - scrollBarWidth;
    inner->resize(px(innerWidth), inner->height());
    bar->setGeometry(px(innerWidth), bar->y(), bar->width(), page->height());
    inner->move(inner->x(), px(-bar->value()));
}

// The mouse wheel over a scrolling page's content moves its bar, as it does over the bar itself.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* page = qobject_cast<QWidget*>(watched);
        if (auto* bar =
                page ? page->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

void MainWindow::ScrollChange(QScrollBar* bar) {
    QWidget* inner = innerFrameOf(bar->parentWidget());
    inner->move(inner->x(), px(-bar->value()));
}

void MainWindow::Image6Click() {
    form_.registry().showModeless(FormNames::encyclopedia());
}

void MainWindow::buildMainPage() {
    QFrame* page = addPage("Frame1");
    addLabel(page, "Label34", QStringLiteral("☉硬件信息☉"), QRect(12, 4, 200, 20),
             QStringLiteral("font-weight: bold; color: white; background: transparent;"));
    List1 = new QListWidget(page);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(12, 26, 470, 196);
    List1->addItem(QStringLiteral("硬件信息检测中……"));
    Services& services = form_.services();
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> handler;
    } buttons[] = {
        {"Command55", "重新检测", [this, &services] { redetectHardware(services, form_.registry(), List1); }},
        {"Command48", "复制结果", [this, &services] { copyHardwareReport(services, List1, this); }},
        {"Command49", "详细信息", [&services] { showSystemDetails(services); }},
    };
    int top = 30;
    for (const auto& b : buttons) {
        QPushButton* button = addButton(page, b.name, QString::fromUtf8(b.caption), QRect(496, top, 104, 30));
        connect(button, &QPushButton::clicked, this, b.handler);
        top += 40;
    }
    auto* searchArea = new QWidget(page);
    searchArea->setObjectName(QStringLiteral("searchArea"));
    searchArea->setGeometry(0, 228, px(9240), px(5280) - 228);
    new SearchBox(searchArea, services, form_.registry(), state().searchBoxActivated);
}

void MainWindow::buildSystemToolsPage() {
    QFrame* inner = addScrollingPage("Frame2", "Frame12", "VScroll2", 10815, 5400, 500, 4000);
    const int buttonWidth = px(2055), buttonHeight = px(615), gap = 10, left = 12;
    int y = 6;
    QString group;
    int column = 0;
    for (const SystemToolRow& row : systemTools()) {
        if (row.group != group) {
            if (column != 0)
                y += buttonHeight + gap;
            group = row.group;
            column = 0;
            QLabel* heading = addLabel(inner, nullptr, group, QRect(left, y, 300, 22),
                                       QStringLiteral("font-weight: bold; color: #2e7d60;"));
            heading->setProperty("groupHeading", true);
            y += 26;
        }
        QPushButton* button =
            addButton(inner, row.objectName, row.caption,
                      QRect(left + column * (buttonWidth + gap), y, buttonWidth, buttonHeight));
        if (!row.toolTip.isEmpty())
            button->setToolTip(row.toolTip);
        const QString name = QString::fromLatin1(row.objectName);
        if (row.kind == SystemToolRow::Kind::CdTray) {
            Command32 = button;
            connect(button, &QPushButton::clicked, this, &MainWindow::Command32Click);
        } else if (row.kind == SystemToolRow::Kind::SystemInformation) {
            connect(button, &QPushButton::clicked, this, &MainWindow::Command29Click);
        } else {
            connect(button, &QPushButton::clicked, this, [this, name] { LauncherClick(name); });
        }
        if (++column == 4) {
            column = 0;
            y += buttonHeight + gap;
        }
    }
    if (column != 0)
        y += buttonHeight + gap;

    auto* custom = new QGroupBox(QStringLiteral("自定义"), inner);
    custom->setObjectName(QStringLiteral("Frame5"));
    custom->setGeometry(left, y + 4, 4 * buttonWidth + 3 * gap, 62);
    addLabel(custom, "Label2", QStringLiteral("输入命令："), QRect(12, 26, 72, 24));
    yunxintxt = new QLineEdit(custom);
    yunxintxt->setObjectName(QStringLiteral("yunxintxt"));
    yunxintxt->setGeometry(86, 24, 380, 26);
    QPushButton* run = addButton(custom, "yunxinb", QStringLiteral("执行"), QRect(476, 22, 90, 30));
    connect(run, &QPushButton::clicked, this, &MainWindow::yunxinbClick);
    connect(yunxintxt, &QLineEdit::returnPressed, this, &MainWindow::yunxinbClick);
}

void MainWindow::buildFeaturePage() {
    // Designed for nine rows of 1080 twips (inner height 10095, scroll maximum 5420); each further row adds
    // its height to both, so no row is ever cut off.
    constexpr int designedRows = 9, rowTwips = 1080;
    const int extraTwips = (int(featureRows().size()) - designedRows) * rowTwips;
    QFrame* inner =
        addScrollingPage("Frame3", "Frame13", "VScroll3", 10095 + extraTwips, 5420 + extraTwips, 200, 4000);
    const int rowHeight = px(rowTwips);
    int top = 4;
    int index = 0;
    for (const FeatureRow& row : featureRows()) {
        auto* icon = new PictureBox(inner);
        icon->setGeometry(16, top + 8, 48, 48);
        icon->setPicture(row.icon);
        icon->setAccessibleName(row.title);
        icon->setCursor(Qt::ArrowCursor);
        addLabel(inner, nullptr, row.title, QRect(80, top + 10, 380, 22),
                 QStringLiteral("font-weight: bold; font-size: 11pt; color: #1d3b2f;"));
        addLabel(inner, nullptr, row.description, QRect(80, top + 34, 420, 20),
                 QStringLiteral("color: #555555;"));
        QPushButton* button = addButton(inner, row.buttonName, row.buttonCaption,
                                        QRect(px(8985) - px(975) - 24, top + 20, px(975), px(375)));
        connect(button, &QPushButton::clicked, this, [this, index] { FeatureClick(index); });
        auto* rule = new QFrame(inner);
        rule->setFrameShape(QFrame::HLine);
        rule->setGeometry(16, top + rowHeight - 4, px(8985) - 32, 1);
        rule->setStyleSheet(QStringLiteral("color: #e3ece7; background: #e3ece7;"));
        top += rowHeight;
        ++index;
    }
    addLabel(inner, "Label45", QStringLiteral("更多小工具正在努力开发中，敬请期待；欢迎您提出宝贵建议！"),
             QRect(16, top, 560, 20), QStringLiteral("color: #2e7d60;"));
}

void MainWindow::buildLinksPage() {
    QFrame* page = addPage("Frame4");
    auto* inner = new QGroupBox(QStringLiteral("网海指迷-导航类网站的网址大全"), page);
    inner->setObjectName(QStringLiteral("Frame14"));
    inner->setGeometry(twipsRect(0, 0, 9240 - scrollBarWidth, 8175));
    inner->setAutoFillBackground(true);
    auto* bar = new QScrollBar(Qt::Vertical, page);
    bar->setObjectName(QStringLiteral("VScroll4"));
    bar->setGeometry(twipsRect(9240 - scrollBarWidth, 0, scrollBarWidth, 5280));
    bar->setRange(0, 3400);
    bar->setSingleStep(200);
    bar->setPageStep(6000);
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ScrollChange(bar); });
    page->installEventFilter(this);
    buildDirectoryLinks(inner, form_.services());
}

void MainWindow::buildAboutPage() {
    QFrame* page = addPage("Frame7");
    // Light behind the purple and blue texts, skinned or not.
    page->setAutoFillBackground(true);
    page->setPalette(QPalette(QColor(0x17, 0x33, 0x2a), QColor(0xf4, 0xfa, 0xf6)));
    auto* top = new PictureBox(page);
    top->setObjectName(QStringLiteral("Image22"));
    top->setGeometry(16, 12, 120, 120);
    top->setPicture(QStringLiteral(":/art/about-top.svg"));
    top->setAccessibleName(QStringLiteral("青禾工具箱"));
    top->setCursor(Qt::ArrowCursor);

    QLabel* name = addLabel(page, "Label37", QStringLiteral("青禾工具箱"), QRect(160, 20, 420, 64),
                            QStringLiteral("color: rgb(90, 30, 110); background: transparent;"));
    name->setFont(QFont(kaiTiFamily(), 36));
    addLabel(page, "Label38", QStringLiteral("版本：" QH_VERSION), QRect(166, 92, 140, 22),
             QStringLiteral("color: rgb(255, 128, 0); font-size: 11pt;"));
    addLabel(page, "Label40", QStringLiteral("永久免费！"), QRect(316, 92, 140, 22),
             QStringLiteral("color: rgb(0, 0, 255); font-size: 11pt;"));
    addLabel(page, "Label39", QStringLiteral("一个窗口，收好电脑上常用的每一件小工具。"),
             QRect(166, 122, 430, 22), QStringLiteral("color: #1d3b2f;"));

    QPushButton* site = addButton(page, "Command19", QStringLiteral("访问官网"), QRect(166, 160, 110, 32));
    connect(site, &QPushButton::clicked, this,
            [this] { openHyperlink(form_.services(), makerHomeUrl(form_.services().web)); });
    auto* help = new ClickableLabel(QStringLiteral("帮助作者"), page);
    help->setObjectName(QStringLiteral("Label46"));
    help->setGeometry(296, 166, 100, 22);
    help->setStyleSheet(QStringLiteral("color: rgb(0, 192, 0); text-decoration: underline;"));
    help->setCursor(Qt::PointingHandCursor);
    connect(help, &ClickableLabel::clicked, this,
            [this] { openHyperlink(form_.services(), helpAuthorUrl(form_.services().web)); });

    auto* bottom = new PictureBox(page);
    bottom->setObjectName(QStringLiteral("Image5"));
    bottom->setGeometry(0, 214, px(9240), px(5280) - 214);
    bottom->setPicture(QStringLiteral(":/art/about-bottom.svg"));
    bottom->setAccessibleName(QStringLiteral("关于"));
    bottom->setCursor(Qt::ArrowCursor);
}
