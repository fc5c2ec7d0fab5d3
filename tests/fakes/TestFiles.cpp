/*
 * Plants and reads back test files through QFile; the writer creates missing parent folders first,
 * and the reader answers unreadable files with a marker.
 */
#include "tests/fakes/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool writeTestFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Short-circuits, so a folder that cannot be made skips the open; a short write also counts as
    // failure.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

QByteArray readTestFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
