#pragma once

#include <functional>

class QWidget;

// Runs work once, right after the window has painted for the first time (after the paint has been handled),
// so that start-up work the first view does not need stays out of the time to it. Should the window not
// paint (started minimised), the work runs two seconds after this call.
void runAfterFirstPaint(QWidget* window, std::function<void()> work);
