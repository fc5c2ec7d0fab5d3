#pragma once

#include <QString>

class MusicBrowser;
class QWidget;

// Loads the web engine module from the program's folder on first use and creates a browser in parent.
// Null when the module is missing, cannot be loaded or refuses to start; the player then shows no page.
MusicBrowser* createMusicBrowser(QWidget* parent);

// The folder searched for the module; the program's own folder unless set (tests run from a subfolder).
void setMusicBrowserModuleFolder(const QString& folder);
