#pragma once

#include <QString>
#include <QStringList>

class PictureBox;
class QComboBox;
class QLabel;
class QObject;
class QPushButton;
class QTimer;
class QWidget;

// Controls of the scheduler's windows, placed in twips like the designer placed them.
// A width or height of 0 lets the control take its natural size (an auto-sized label, a list's height).
QLabel* addLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 0,
                 int height = 0);
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                       int width, int height);
QComboBox* addList(QWidget* parent, const char* name, const QStringList& items, int left, int top, int width);
// A clickable picture from the program's artwork; its tool tip is also its accessible name.
PictureBox* addPicture(QWidget* parent, const char* name, const QString& resource, const QString& tip,
                       int left, int top, int width, int height);
QTimer* addTimer(QObject* parent, const char* name, int intervalMs);
// Registers the artwork compiled into this library.
void initShutdownArt();
