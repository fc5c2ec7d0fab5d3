#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A JPEG cut off anywhere decodes without an error, its missing part grey, so a picture is taken only when
// it decodes whole.
// The picture in the file, or a null image when it cannot be read, does not decode or is cut off.
QImage readWholePicture(const QString& path);
// True when a JPEG's markers run from its start marker to its end marker with every segment inside the
// data. A thumbnail inside an application segment is skipped as part of that segment; bytes after the end
// marker do not count.
bool jpegReachesItsEnd(const QByteArray& bytes);
