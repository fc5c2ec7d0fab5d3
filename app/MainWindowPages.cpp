// The tab strip and the five pages of the main window.
#include "app/MainWindow.h"

#include "app/ProgramModels.h"
#include "app/ScrollIntoView.h"
#include "app/ToolWindowTable.h"
#include "forms/FormNames.h"
#include "forms/FormRegistry.h"
#include "launchers/SystemTools.h"
#include "launchers/WebDirectoryLinks.h"
#include "launchers/WebHyperlink.h"
#include "launchers/WebSearchBox.h"
#include "launchers/WebUrls.h"
#include "platform/ui/Controls.h"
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

#include <limits>

namespace {
// In twips, taken from the page's right edge for the bar, so an inner frame is 9240 - 255 = 8985
// twips wide, the width the feature page lays out in.
constexpr int scrollBarWidth = 255;
// Every page fills this rectangle of the window, in twips, until the guide lines move it.
constexpr QRect pageTwips(0, 1680, 9240, 5280);

// The main window's buttons: a long caption ("设置程序访问和计算机默认值") gets a smaller face.
QPushButton* addFittedButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips) {
    // The caption is fitted only after addButton has given the button its geometry, so it is
    // measured against the button's final width.
    QPushButton* button = addButton(parent, name, caption, twips);
    shrinkCaptionToFit(button);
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
    // Children come in creation order; the scroll bar is passed over, and the first other widget
    // named "Frame…" is the inner frame, the group box Frame14 included.
    for (QObject* child : page->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !qobject_cast<QScrollBar*>(widget) &&
            widget->objectName().startsWith(QLatin1String("Frame")))
            return widget;
    }
    // Pages without such a child, the main and about pages, give null; ShowPage asks for it only
    // once a bar is found, but ScrollChange does not check.
    return nullptr;
}

// Pages go into pages_ in build order, which is the order Ctrl+Tab steps through and the order the
// tabs name them.
QFrame* MainWindow::addPage(const char* name) {
    auto* page = new QFrame(this);
    page->setObjectName(QString::fromLatin1(name));
    page->setFrameShape(QFrame::NoFrame);
    page->setGeometry(twipsRect(pageTwips));
    page->setProperty("page", true);
    // Every page starts hidden; only ShowPage makes one visible.
    page->setVisible(false);
    // buildRemainingPages and putClockLastInTabOrder rely on pages_.back() being the page just
    // added.
    pages_.push_back(page);
    return page;
}

// Returns the inner frame, not the page, since callers fill the frame; the page itself stays
// reachable as pages_.back().
QFrame* MainWindow::addScrollingPage(const char* pageName, const char* innerName, const char* barName,
                                     int innerHeight, int maximum, int smallChange, int largeChange) {
    QFrame* page = addPage(pageName);
    auto* inner = new QFrame(page);
    inner->setObjectName(QString::fromLatin1(innerName));
    // The id selector gives the white only to this frame, not to the QFrames built inside it, such
    // as the feature page's rules.
    inner->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; }").arg(QLatin1String(innerName)));
    addScrollBar(page, inner, barName, innerHeight, maximum, smallChange, largeChange);
    return inner;
}

// The inner frame beside the page's scroll bar, which moves it.
void MainWindow::addScrollBar(QFrame* page, QWidget* inner, const char* barName, int innerHeight, int maximum,
                              int smallChange, int largeChange) {
    // The content is taller than the 5280-twip page and is shifted up by the bar's value, so the
    // bar's range is in twips too.
    inner->setGeometry(twipsRect(0, 0, pageTwips.width() - scrollBarWidth, innerHeight));
    inner->setAutoFillBackground(true);
    auto* bar = new QScrollBar(Qt::Vertical, page);
    bar->setObjectName(QString::fromLatin1(barName));
    bar->setGeometry(twipsRect(pageTwips.width() - scrollBarWidth, 0, scrollBarWidth, pageTwips.height()));
    bar->setRange(0, maximum);
    bar->setSingleStep(smallChange);
    bar->setPageStep(largeChange);
    bar->setValue(0);
    // valueChanged covers both the thumb being dragged and the value settling.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar] { ScrollChange(bar); });
    // The filter sits on the page: wheel events that the content leaves unhandled propagate up to
    // the page, where eventFilter hands them to the bar.
    page->installEventFilter(this);
}

// Six pictures 1080 twips apart, each 765 twips high at a top of 480, with a white caption label
// at 1320 under each.
void MainWindow::buildTabStrip() {
    struct Tab {
        const char* picture;
        const char* label;
        int left;
        int width;
        const char* caption;
        const char* art;
        const char* page; // null for the encyclopedia window
    };
    static const Tab tabs[] = {
        {"Image1", "Label6", 240, 765, " 主界面", ":/art/tab-main.svg", "Frame1"},
        {"Image2", "Label7", 1320, 765, "系统工具", ":/art/tab-tools.svg", "Frame2"},
        {"Image3", "Label8", 2400, 765, "功能大全", ":/art/tab-features.svg", "Frame3"},
        {"Image4", "Label9", 3480, 765, "网海指迷", ":/art/tab-links.svg", "Frame4"},
        {"Image6", "Label11", 4560, 795, "电脑百科", ":/art/tab-encyclopedia.svg", nullptr},
        {"Image7", "Label12", 5640, 795, "关于...", ":/art/tab-about.svg", "Frame7"},
    };
    // Only tabs that have a page go into pageTabs_, so markCurrentTab and keepFocusOnShownControls
    // never touch the encyclopedia button.
    for (const Tab& tab : tabs) {
        // 电脑百科 opens a window of its own: a button among the page tabs.
        auto* picture = new PictureBox(this, tab.page ? PictureBox::Kind::PageTab : PictureBox::Kind::Button);
        picture->setObjectName(QString::fromLatin1(tab.picture));
        picture->setGeometry(twipsRect(tab.left, 480, tab.width, 765));
        picture->setPicture(QString::fromLatin1(tab.art));
        // Trimmed because the visible caption " 主界面" starts with a space that would otherwise end
        // up in the accessible name and the tool tip.
        picture->setAccessibleName(QString::fromUtf8(tab.caption).trimmed());
        picture->setToolTip(QString::fromUtf8(tab.caption).trimmed());
        // The lambda keeps this pointer into the static table, whose text lasts for the whole
        // program.
        const char* page = tab.page;
        if (page)
            pageTabs_.push_back({picture, QString::fromLatin1(page)});
        connect(picture, &PictureBox::clicked, this, [this, page] {
            if (!page) {
                Image6Click();
                return;
            }
            // Called first because before the other pages are built findChild would find no frame
            // by that name, and ShowPage would be given null.
            buildRemainingPages();
            // Pages are direct children of the window, so the search does not descend into them.
            ShowPage(findChild<QFrame*>(QLatin1String(page), Qt::FindDirectChildrenOnly));
        });
        auto* caption = addLabel(this, tab.label, QString::fromUtf8(tab.caption), {tab.left, 1320, 900, 255},
                                 QStringLiteral("color: white; background: transparent;"));
        caption->setProperty("tabCaption", true);
    }
}

// Only the first page is built before the window is first drawn; the others follow right after that, or at
// once when a tab asks for one sooner. Each is placed in the stacking order where it would have been built.
void MainWindow::buildRemainingPages() {
    // Later calls, from any tab click or Ctrl+Tab, return here.
    if (remainingPagesBuilt_)
        return;
    // Set before building, so a call that comes while the pages are being built returns instead of
    // building them twice.
    remainingPagesBuilt_ = true;
    // This order appends Frame2, Frame3, Frame4 and Frame7 after Frame1, matching the tab strip.
    for (void (MainWindow::*build)() : {&MainWindow::buildSystemToolsPage, &MainWindow::buildFeaturePage,
                                        &MainWindow::buildLinksPage, &MainWindow::buildAboutPage}) {
        (this->*build)();
        // A new widget is raised above its siblings; putting each page under Label44 keeps it
        // below Label44, as if it had been built at the same time as the first page.
        pages_.back()->stackUnder(Label44);
    }
    // Done once all four are built, because it looks for the last focusable control of
    // pages_.back(), the about page.
    putClockLastInTabOrder();
}

// Tabs and pages are matched by object name, so exactly one tab is marked when the page is one of
// the five.
void MainWindow::markCurrentTab(const QFrame* page) {
    for (const PageTab& tab : pageTabs_)
        tab.picture->setCurrent(tab.page == page->objectName());
}

// A control that takes the focus on a scrolling page is scrolled into view, the bar following as a click on
// it would.
void MainWindow::scrollIntoView(QWidget* focused) {
    // Focus that is gone or lies outside this window leaves every bar as it is.
    if (!focused || !isAncestorOf(focused))
        return;
    for (QFrame* page : pages_) {
        // Pages without a bar of their own, Frame1 and Frame7, are skipped.
        auto* bar = page->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
        QWidget* inner = bar ? innerFrameOf(page) : nullptr;
        if (!inner || !inner->isAncestorOf(focused))
            continue;
        // Measured in the inner frame, so top stays the same whatever the current scroll is. For a
        // control at 6000 twips and 615 high, with value 0 and a page 5280 high: min(5880, 6615 +
        // 120 - 5280) = 1455.
        const int top = focused->mapTo(inner, QPoint()).y();
        // Setting the value sends valueChanged, and so ScrollChange moves the content as well.
        bar->setValue(scrollValueShowing(bar->value(), twips(page->height()), twips(top),
                                         twips(top + focused->height()), bar->maximum()));
    }
}

void MainWindow::ShowPage(QFrame* page) {
    const QRect rect = pageRectTwips();
    page->move(twipsPoint(rect.left(), rect.top()));
    page->resize(twipsSize(rect.width(), rect.height()));
    // The focused widget has to be read before the hiding, because keepFocusOnShownControls
    // compares against where focus was.
    QWidget* focused = focusWidget(); // before hiding its page moves it on
    HideAllPages();
    page->setVisible(true);
    markCurrentTab(page);
    // Runs after the tab is marked current, since focus is moved to the tab that isCurrent
    // reports.
    keepFocusOnShownControls(focused);
    // Only the scrolling pages need their inner frame and bar laid out again for the new
    // rectangle.
    auto* bar = page->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    QWidget* inner = innerFrameOf(page);
    // The width follows the page rectangle in use, not pageTwips, so the bar stays at the right
    // edge when the guide lines change the page's width.
    const int innerWidth = rect.width() - scrollBarWidth;
    inner->resize(px(innerWidth), inner->height());
    bar->setGeometry(px(innerWidth), bar->y(), bar->width(), page->height());
    // The page may have been resized, so the content offset is set again from the bar's current
    // value.
    inner->move(inner->x(), px(-bar->value()));
}

// The mouse wheel over a scrolling page's content moves its bar, as it does over the bar itself.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // Any watched widget that has its own direct scroll bar takes part; everything else falls
    // through to FormWindow.
    if (event->type() == QEvent::Wheel) {
        auto* page = qobject_cast<QWidget*>(watched);
        if (auto* bar =
                page ? page->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
            // The bar handles the wheel as it would over itself, and returning true keeps the page
            // from handling it a second time.
            QCoreApplication::sendEvent(bar, event);
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}

// The bar's parent is the page; a value of 1455 puts the inner frame's top at -1455 twips.
void MainWindow::ScrollChange(QScrollBar* bar) {
    QWidget* inner = innerFrameOf(bar->parentWidget());
    inner->move(inner->x(), px(-bar->value()));
}

// Opens a window of its own, so no page is shown and the current tab stays as it is.
void MainWindow::Image6Click() {
    form_.registry().showModeless(FormNames::encyclopedia);
}

void MainWindow::buildMainPage() {
    QFrame* page = addPage("Frame1");
    addLabel(page, "Label34", QStringLiteral("☉硬件信息☉"), {180, 60, 3000, 300},
             QStringLiteral("font-weight: bold; color: white; background: transparent;"));
    List1 = new QListWidget(page);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setAccessibleName(QStringLiteral("硬件信息"));
    List1->setGeometry(twipsRect(180, 390, 7050, 2940));
    // The placeholder shows until the report first sends changed, which replaces the list's lines.
    List1->addItem(QStringLiteral("硬件信息检测中……"));
    HardwareReport& report = form_.model.hardwareReport;
    // Using List1 as the context ties the connection's life to the list's.
    connect(&report, &HardwareReport::changed, List1, [this] { showHardwareReport(); });
    Services& services = form_.services();
    const struct {
        const char* name;
        const char* caption;
        std::function<void()> handler;
    } buttons[] = {
        {"Command55", "重新检测", [&report] { report.redetect(); }},
        {"Command48", "复制结果", [this, &services, &report] { copyHardwareReport(services, report, this); }},
        {"Command49", "详细信息", [&services] { showSystemDetails(services); }},
    };
    // Buttons at 450, 1050 and 1650 twips, 600 apart, on the right of the list.
    int top = 450;
    for (const auto& b : buttons) {
        QPushButton* button =
            addFittedButton(page, b.name, QString::fromUtf8(b.caption), {7440, top, 1560, 450});
        // connect takes the std::function by value, so the local table may go when this method
        // returns.
        connect(button, &QPushButton::clicked, this, b.handler);
        top += 600;
    }
    auto* searchArea = new QWidget(page);
    searchArea->setObjectName(QStringLiteral("searchArea"));
    constexpr int searchTop = 3420;
    // From 3420 twips down to the page's bottom: 5280 - 3420 = 1860 twips high.
    searchArea->setGeometry(twipsRect(0, searchTop, pageTwips.width(), pageTwips.height() - searchTop));
    new SearchBox(searchArea, services, form_.registry(), state().searchBoxActivated, form_.model.search);
}

// Drawn at once: the waiting line must show before a detection holds up the program.
void MainWindow::showHardwareReport() {
    List1->clear();
    List1->addItems(form_.model.hardwareReport.lines());
    List1->repaint();
}

// Four columns of 2055 twips with gaps of 150, from a left of 180: 180 + 4·2055 + 3·150 = 9000
// twips across.
void MainWindow::buildSystemToolsPage() {
    QFrame* inner = addScrollingPage("Frame2", "Frame12", "VScroll2", 10815, 5400, 500, 4000);
    const int buttonWidth = 2055, buttonHeight = 615, gap = 150, left = 180;
    int y = 90;
    QString group;
    int column = 0;
    for (const SystemToolRow& row : systemTools()) {
        // Headings follow a change from the previous row's group, so a group's rows must be
        // adjacent; a group that comes back gets a second heading.
        if (row.group != group) {
            // A row that was only partly filled is closed first, so the heading starts on a fresh
            // line.
            if (column != 0)
                y += buttonHeight + gap;
            group = row.group;
            column = 0;
            QLabel* heading = addLabel(inner, nullptr, group, {left, y, 4500, 330},
                                       QStringLiteral("font-weight: bold; color: #2e7d60;"));
            heading->setProperty("groupHeading", true);
            y += 390;
        }
        QPushButton* button =
            addFittedButton(inner, row.objectName, row.caption,
                            {left + column * (buttonWidth + gap), y, buttonWidth, buttonHeight});
        if (!row.toolTip.isEmpty())
            button->setToolTip(row.toolTip);
        const QString name = QString::fromLatin1(row.objectName);
        // Command32 is kept because Command32Click rewrites its caption whenever the tray moves.
        if (row.kind == SystemToolRow::Kind::CdTray) {
            Command32 = button;
            connect(button, &QPushButton::clicked, this, &MainWindow::Command32Click);
        } else if (row.kind == SystemToolRow::Kind::SystemInformation) {
            connect(button, &QPushButton::clicked, this, &MainWindow::Command29Click);
        } else {
            // The object name is passed on so that LauncherClick can find the same row again
            // through findSystemTool.
            connect(button, &QPushButton::clicked, this, [this, name] { LauncherClick(name); });
        }
        // After the fourth button the next row starts 765 twips lower.
        if (++column == 4) {
            column = 0;
            y += buttonHeight + gap;
        }
    }
    if (column != 0)
        y += buttonHeight + gap;

    auto* custom = new QGroupBox(QStringLiteral("自定义"), inner);
    custom->setObjectName(QStringLiteral("Frame5"));
    // The custom box lies 60 twips under the last row and spans the four columns, 8670 twips.
    custom->setGeometry(twipsRect(left, y + 60, 4 * buttonWidth + 3 * gap, 930));
    addLabel(custom, "Label2", QStringLiteral("输入命令："), {180, 390, 1080, 360});
    yunxintxt = addTextBox(custom, "yunxintxt", {1290, 360, 5700, 390});
    // Holds whatever is pasted: a text too long to run is refused whole when run, never cut here.
    yunxintxt->setMaxLength(std::numeric_limits<int>::max());
    QPushButton* run = addFittedButton(custom, "yunxinb", QStringLiteral("执行"), {7140, 330, 1350, 450});
    connect(run, &QPushButton::clicked, this, &MainWindow::yunxinbClick);
    // Enter in the text box runs the same handler as the button does.
    connect(yunxintxt, &QLineEdit::returnPressed, this, &MainWindow::yunxinbClick);
}

void MainWindow::buildFeaturePage() {
    // Designed for nine rows of 1080 twips (inner height 10095, scroll maximum 5420); each further row adds
    // its height to both, so no row is ever cut off.
    constexpr int designedRows = 9, rowTwips = 1080;
    // Negative when there are fewer than nine rows, which shrinks both. With eleven rows: extra
    // 2160, inner height 12255, maximum 7580.
    const int extraTwips = (int(featureRows().size()) - designedRows) * rowTwips;
    QFrame* inner =
        addScrollingPage("Frame3", "Frame13", "VScroll3", 10095 + extraTwips, 5420 + extraTwips, 200, 4000);
    constexpr int innerWidth = 8985, buttonWidth = 975;
    int top = 60;
    int index = 0;
    for (const FeatureRow& row : featureRows()) {
        PictureBox* icon = addPicture(inner, nullptr, row.icon, {}, {240, top + 120, 720, 720});
        icon->setAccessibleName(row.title);
        icon->setCursor(Qt::ArrowCursor);
        addLabel(inner, nullptr, row.title, {1200, top + 150, 5700, 330},
                 QStringLiteral("font-weight: bold; font-size: 11pt; color: #1d3b2f;"));
        addLabel(inner, nullptr, row.description, {1200, top + 510, 6300, 300},
                 QStringLiteral("color: #555555;"));
        QPushButton* button = addFittedButton(inner, row.buttonName, row.buttonCaption,
                                              {innerWidth - buttonWidth - 360, top + 300, buttonWidth, 375});
        button->setAccessibleName(row.buttonCaption + QLatin1Char(' ') + row.title); // "打开 屏幕放大镜"
        // FeatureClick indexes featureRows() again, so that list has to keep the order in which
        // the page was built.
        connect(button, &QPushButton::clicked, this, [this, index] { FeatureClick(index); });
        auto* rule = new QFrame(inner);
        rule->setFrameShape(QFrame::HLine);
        // The rule sits 60 twips above the start of the next row.
        rule->setGeometry(twipsRect(240, top + rowTwips - 60, innerWidth - 480, 15));
        rule->setStyleSheet(QStringLiteral("color: #e3ece7; background: #e3ece7;"));
        top += rowTwips;
        ++index;
    }
    // Placed after the last row: with nine rows top is 60 + 9·1080 = 9780, and the label ends at
    // 10080, inside 10095.
    addLabel(inner, "Label45", QStringLiteral("更多小工具正在努力开发中，敬请期待；欢迎您提出宝贵建议！"),
             {240, top, 8400, 300}, QStringLiteral("color: #2e7d60;"));
}

void MainWindow::buildLinksPage() {
    QFrame* page = addPage("Frame4");
    auto* inner = new QGroupBox(QStringLiteral("网海指迷-导航类网站的网址大全"), page);
    inner->setObjectName(QStringLiteral("Frame14"));
    // The group box is named Frame14 so that innerFrameOf finds it; addScrollBar gives it its
    // geometry before the links are added.
    addScrollBar(page, inner, "VScroll4", 8175, 3400, 200, 6000);
    buildDirectoryLinks(inner, form_.services());
}

void MainWindow::buildAboutPage() {
    QFrame* page = addPage("Frame7");
    // Light behind the purple and blue texts, skinned or not.
    page->setAutoFillBackground(true);
    // The two-colour QPalette constructor takes the button colour first and the window colour
    // second and derives the other roles; the auto-filled background uses the light window colour.
    page->setPalette(QPalette(QColor(0x17, 0x33, 0x2a), QColor(0xf4, 0xfa, 0xf6)));
    PictureBox* top =
        addPicture(page, "Image22", QStringLiteral(":/art/about-top.svg"), {}, {240, 180, 1800, 1800});
    top->setAccessibleName(QStringLiteral("青禾工具箱"));
    top->setCursor(Qt::ArrowCursor);

    QLabel* name = addLabel(page, "Label37", QStringLiteral("青禾工具箱"), {2400, 300, 6300, 960},
                            QStringLiteral("color: rgb(90, 30, 110); background: transparent;"));
    // A 36-point face, the first of the KaiTi candidates that is installed.
    name->setFont(QFont(kaiTiFamily(), 36));
    addLabel(page, "Label38", QStringLiteral("版本：" QH_VERSION), {2490, 1380, 2100, 330},
             QStringLiteral("color: rgb(255, 128, 0); font-size: 11pt;"));
    addLabel(page, "Label40", QStringLiteral("永久免费！"), {4740, 1380, 2100, 330},
             QStringLiteral("color: rgb(0, 0, 255); font-size: 11pt;"));
    addLabel(page, "Label39", QStringLiteral("一个窗口，收好电脑上常用的每一件小工具。"),
             {2490, 1830, 6450, 330}, QStringLiteral("color: #1d3b2f;"));

    QPushButton* site = addButton(page, "Command19", QStringLiteral("访问官网"), {2490, 2400, 1650, 480});
    connect(site, &QPushButton::clicked, this,
            [this] { openHyperlink(form_.services(), makerHomeUrl(form_.services().web)); });
    auto* help = new ClickableLabel(QStringLiteral("帮助作者"), page, ClickableLabel::Kind::Link);
    help->setObjectName(QStringLiteral("Label46"));
    help->setGeometry(twipsRect(4440, 2490, 1500, 330));
    help->setStyleSheet(QStringLiteral("color: rgb(0, 192, 0); text-decoration: underline;"));
    help->setCursor(Qt::PointingHandCursor);
    connect(help, &ClickableLabel::clicked, this,
            [this] { openHyperlink(form_.services(), helpAuthorUrl(form_.services().web)); });

    constexpr int bottomTop = 3210;
    // Covers the full width from 3210 twips to the page's bottom, 2070 twips high.
    PictureBox* bottom = addPicture(page, "Image5", QStringLiteral(":/art/about-bottom.svg"), {},
                                    {0, bottomTop, pageTwips.width(), pageTwips.height() - bottomTop});
    bottom->setAccessibleName(QStringLiteral("关于"));
    bottom->setCursor(Qt::ArrowCursor);
}
