#pragma once

#include <QString>

// Copies the installed data folder into a test's own folder with Qt's file API. The source must be a data
// folder (it holds system/), so a wrong or empty path can never copy anything else. Returns an empty text on
// success, otherwise why nothing or not everything was copied.
QString copyDataFolder(const QString& source, const QString& target);
