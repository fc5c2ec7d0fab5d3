#pragma once

#include "forms/Form.h"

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

// Form1's form: its window-level variables, and the models its window draws, which outlive it.
class MainForm : public Form {
public:
    MainForm(Services& services, FormRegistry& registry, ProgramModels& models);
    MainState state{};
    ProgramModels& models;
    MainWindow* widget() const;

protected:
    FormWindow* createWindow() override;
};
