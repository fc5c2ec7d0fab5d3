#pragma once

#include "forms/FormWithModel.h"

#include <QString>

class MainWindow;
struct ProgramModels;

// Window-level variables of the main window: they keep their values when it is closed and shown again.
struct MainState {
    int dragX = 0; // twips, window coordinates, at the last button press on the window's surface
    int dragY = 0;
    bool cdDoorOpen = false;       // the last tray command sent was "open"
    qint16 searchBoxActivated = 0; // 1 once the user clicked into the search box
    QString ipReport;              // the last IP address report
};

// The main window draws several of the program's models.
using MainForm = FormWithModel<MainWindow, ProgramModels, MainState>;
