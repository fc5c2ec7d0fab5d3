/*
 * Reads a whole file, or its start up to a byte limit, through binary streams opened at UTF-8
 * paths; reads give nullopt when the file cannot be opened or a read error occurs. Replaces files
 * through Qt's QSaveFile, logging the outcome and returning whether it succeeded.
 */
#include "platform/WholeFile.h"
#include "platform/Logging.h"
#include "platform/Utf8Path.h"

#include <QSaveFile>
#include <QString>

#include <fstream>
#include <sstream>

std::optional<std::string> readWholeFile(const std::string& path) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return buffer.str();
}

std::optional<std::string> readFileStart(const std::string& path, std::size_t maxBytes) {
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes(maxBytes, '\0');
    // Reading past the end sets eofbit and failbit, so only badbit counts as an error. gcount then
    // gives the bytes that arrived: a 100-byte file with maxBytes 4096 shrinks the string to 100.
    in.read(bytes.data(), std::streamsize(maxBytes));
    if (in.bad())
        return std::nullopt;
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

bool replaceFileAtomically(const std::string& path, const std::string& bytes) {
    QSaveFile file(QString::fromUtf8(path.data(), qsizetype(path.size())));
    // A short write leaves the file uncommitted: the destructor throws the temporary away.
    if (file.open(QIODevice::WriteOnly) &&
        file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.commit()) {
        qCDebug(lcDataFolder, "wrote %s", path.c_str());
        return true;
    }
    qCWarning(lcDataFolder, "cannot write %s: %s", path.c_str(), qUtf8Printable(file.errorString()));
    return false;
}
