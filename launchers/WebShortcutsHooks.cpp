#include "app/MainWindowHooks.h"

void installSearchBox(MainForm&, QWidget*) {}
void installDirectoryLinks(MainForm&, QWidget*) {}
void openMakerHome(MainForm&) {}
void openHelpAuthorPage(MainForm&) {}
void openDownloadPage(MainForm&) {}
