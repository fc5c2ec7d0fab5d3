#pragma once

#include <QString>

#include <optional>

struct Services;

// An article as the viewer shows it: every line of the file followed by CR LF, the last one included.
// A line ends at CR LF, CR or LF; an empty file gives an empty text.
QString articleText(const QString& fileText);

// Reads an article file of the data folder (GBK); nothing when it cannot be read.
std::optional<QString> readArticle(const Services& services, const QString& relativePath);
