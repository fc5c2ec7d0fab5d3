#pragma once

class QWidget;

// For start-up measurements: with QINGHE_FIRST_PAINT_REPORT set, prints "first-paint <ns>" (CLOCK_MONOTONIC)
// once the window has painted for the first time; with the value "exit" the program then ends.
void installStartupProbe(QWidget* window);
