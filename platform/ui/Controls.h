#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class PictureBox;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTimer;
class QWidget;

// The controls of every window, placed in twips as the designer placed them and named after the window's
// interface (a null name leaves a control unnamed). A label whose rectangle has no size takes its natural
// size.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, const QRect& twips,
                 const QString& styleSheet = {});
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips,
                       const QString& toolTip = {});
// A caption too long for its button gets a smaller face rather than being cut off.
void shrinkCaptionToFit(QPushButton* button);
QLineEdit* addTextBox(QWidget* parent, const char* name, const QRect& twips);
QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& caption, const QRect& twips);
QRadioButton* addOptionButton(QWidget* parent, const char* name, const QString& caption, const QRect& twips);
// A drop-down list with nothing chosen, as tall as its face needs.
QComboBox* addList(QWidget* parent, const char* name, const QStringList& items, int left, int top, int width);
// A clickable picture from the program's artwork; its tool tip is also its accessible name.
PictureBox* addPicture(QWidget* parent, const char* name, const QString& resource, const QString& tip,
                       const QRect& twips);
QTimer* addTimer(QObject* parent, const char* name, int intervalMs);
