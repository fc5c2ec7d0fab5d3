/*
 * Copies the data folder in one pass. It checks that the source is an absolute folder holding
 * system/ and that the target exists. It then walks the source recursively, recreating each folder
 * and copying each file at the same relative place. It stops at the first failure and returns its
 * text. Anything copied before that failure stays in the target.
 */
#include "tests/fakes/DataCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString copyDataFolder(const QString& source, const QString& target) {
    const QFileInfo from(source);
    if (source.isEmpty() || !from.isAbsolute() || !from.isDir() ||
        !QFileInfo(QDir(source).filePath(QStringLiteral("system"))).isDir())
        return QStringLiteral("no data folder (a folder holding system/) at \"%1\"").arg(source);
    // The canonical path resolves links in the source path itself, so relative paths are taken
    // against the real location.
    const QDir sourceDir(from.canonicalFilePath());
    const QDir targetDir(target);
    if (target.isEmpty() || !targetDir.exists())
        return QStringLiteral("no folder to copy the data into at \"%1\"").arg(target);
    // Links are not followed: only what really lies inside the data folder is copied.
    QDirIterator it(sourceDir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.isSymLink())
            continue;
        // For example, entry <source>/system/a.txt gives relative "system/a.txt" and copy
        // <target>/system/a.txt.
        const QString relative = sourceDir.relativeFilePath(entry.filePath());
        const QString copy = targetDir.filePath(relative);
        if (entry.isDir()) {
            if (!targetDir.mkpath(relative))
                return QStringLiteral("cannot create \"%1\"").arg(copy);
        } else if (entry.isFile()) {
            // The parent folder is made first, because files can be listed before their folder has
            // been created. QFile::copy does not overwrite, so a file already in the target fails
            // the copy.
            if (!targetDir.mkpath(QFileInfo(relative).path()) || !QFile::copy(entry.filePath(), copy))
                return QStringLiteral("cannot copy \"%1\" to \"%2\"").arg(entry.filePath(), copy);
            // The copy is the test's own, writable even when the source is not.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
        }
    }
    return QString();
}
