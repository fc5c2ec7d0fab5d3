#pragma once

class QByteArray;
class QWidget;

// For start-up measurements (mode: the value of QINGHE_FIRST_PAINT_REPORT): unless mode is empty, prints
// "first-paint <ns>" (Qt's monotonic clock) once the window has painted for the first time; with the mode
// "exit" the program then ends.
void installStartupProbe(QWidget* window, const QByteArray& mode);
