#pragma once

#include "app/DragGesture.h"
#include "app/MainState.h"
#include "forms/FormFactory.h"
#include "forms/FormWindow.h"

#include <QPixmap>

#include <vector>

class LineControl;
class PictureBox;
class ClickableLabel;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTimer;

// Form1, the main window.
std::unique_ptr<Form> makeMainForm(Services&, FormRegistry&, ProgramModels&);

// Form1: the frameless main window with its title strip, tab strip, five pages and status strip.
class MainWindow : public FormWindow {
    Q_OBJECT
public:
    explicit MainWindow(MainForm& form);

    MainForm& mainForm() const { return form_; }
    MainState& state() const { return form_.state; }

    bool loadHandler() override;
    // Builds the pages other than the first, if that has not happened yet; the window does it itself right
    // after it is first drawn.
    void buildRemainingPages();
    void HideAllPages();
    // The page rectangle, in twips, from the guide lines and the two hidden fields.
    QRect pageRectTwips() const;

    // Handlers, named after their control and event.
    void Image8Click();
    void Image17Click();
    void Image8MouseMove();
    void Image17MouseMove();
    void Timer1Timer();
    void Label3Click();
    void ShowPage(QFrame* page);
    // Ctrl+Tab and Ctrl+PgDn (+1), Ctrl+Shift+Tab and Ctrl+PgUp (-1): the next or previous page, round.
    void showNeighbourPage(int step);
    void Image6Click();
    void ScrollChange(QScrollBar* bar);
    void LauncherClick(const QString& objectName);
    void Command32Click();
    void Command29Click();
    void yunxinbClick();
    void FeatureClick(int row);
    // Draws the hardware report in List1.
    void showHardwareReport();

    QListWidget* List1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void unloadHandler() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildTitleStrip();
    void buildGuides();
    void buildTabStrip();
    void buildStatusStrip();
    void buildMainPage();
    void buildSystemToolsPage();
    void buildFeaturePage();
    void buildLinksPage();
    void buildAboutPage();
    QFrame* addPage(const char* name);
    QFrame* addScrollingPage(const char* pageName, const char* innerName, const char* barName,
                             int innerHeight, int maximum, int smallChange, int largeChange);
    void addScrollBar(QFrame* page, QWidget* inner, const char* barName, int innerHeight, int maximum,
                      int smallChange, int largeChange);
    void addPageShortcuts();
    void markCurrentTab(const QFrame* page);
    void keepFocusOnShownControls(QWidget* focused);
    void putClockLastInTabOrder();
    void scrollIntoView(QWidget* focused);
    void resetGlyphColours();
    void setGlyphColours(const QColor& dash, const QColor& cross);
    bool onOwnSurface(const QPoint& pos) const;
    void applyRoundedCorners();
    void loadBackground();
    void showMessage(const struct BoxMessage& message);

    MainForm& form_;
    QPixmap background_;        // the picture as loaded
    QPixmap paintedBackground_; // stretched to the current size, made once per size change
    QTimer* Timer1 = nullptr;
    LineControl* Line1 = nullptr;
    LineControl* Line2 = nullptr;
    LineControl* Line3 = nullptr;
    LineControl* Line4 = nullptr;
    LineControl* Line14 = nullptr;
    LineControl* Line24 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label44 = nullptr;
    std::vector<QFrame*> pages_; // in the order they are built; the first is shown at start-up
    struct PageTab {
        PictureBox* picture;
        QString page;
    };
    std::vector<PageTab> pageTabs_;
    bool remainingPagesBuilt_ = false;
    bool movedBySystem_ = false; // the window system moves the window for the present press
    DragGesture drag_;
    QPushButton* Command32 = nullptr;
    QLineEdit* yunxintxt = nullptr;
};
