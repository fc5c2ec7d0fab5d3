#pragma once

#include "platform/ProgramEnvironment.h"

#include <QString>

#include <functional>
#include <vector>

class MusicBrowser;
class QWidget;

// Start-up configuration of the web engine, made in the player program's main() before QApplication exists
// (one thread, no engine yet). Chromium's sandbox refuses to start for root and then ends the whole program,
// so a root process runs the engine without it; every other user keeps it.
void configureMusicBrowserEngine(bool asRoot);
// The variables of the environment the engine reads.
std::vector<EnvironmentVariable> musicEngineEnvironment();

// Loads the web engine module on first use and creates a browser in parent. The module is looked for only in
// moduleFolder when it is given, else beside the program and then in modules/ beside it.
// Null when the module is missing, cannot be loaded or refuses to start; the player then says so in place of
// a page.
MusicBrowser* createMusicBrowser(QWidget* parent, const QString& moduleFolder);

// Tests put a browser of their own in place of the module's; an empty function brings the module back.
using MusicBrowserMaker = std::function<MusicBrowser*(QWidget* parent)>;
void replaceMusicBrowserModule(MusicBrowserMaker maker);
