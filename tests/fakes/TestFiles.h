#pragma once

#include <QByteArray>
#include <QString>

// Files that tests plant and read back, with Qt's file API only.
// Writes the bytes, creating the file's folders; false when anything fails.
bool writeTestFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or "<missing>" when it cannot be read, so a comparison says which.
QByteArray readTestFile(const QString& path);
