#pragma once

class QWidget;
class WindowHints;

// Keeps a window out of the taskbar. Call it from the window's showEvent, before the window is mapped.
// Where the toolkit's tool-window type is enough (Windows) or the window system has no such hint
// (Wayland), nothing is done.
void keepOutOfTaskbar(QWidget* window, WindowHints* hints);
