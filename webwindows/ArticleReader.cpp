/*
 * Turns an article file into the viewer's text: readArticle fetches the bytes from the data folder
 * and decodes them with the services' ANSI codec, and articleText rebuilds the lines so that each
 * ends in CR LF.
 */
#include "webwindows/ArticleReader.h"

#include "platform/ui/Services.h"

#include <QRegularExpression>

QString articleText(const QString& fileText) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = fileText.split(lineEnd);
    // The text after the last line end is a line only when it is not empty.
    if (lines.last().isEmpty())
        lines.removeLast();
    QString text;
    // Two characters per line are added for the CR LF.
    text.reserve(fileText.size() + lines.size() * 2);
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

std::optional<QString> readArticle(const Services& services, const QString& relativePath) {
    const std::optional<std::string> bytes = services.os.dataFolder->readAll(relativePath.toStdString());
    if (!bytes)
        return std::nullopt;
    return articleText(services.fromAnsi(QByteArray::fromStdString(*bytes)));
}
