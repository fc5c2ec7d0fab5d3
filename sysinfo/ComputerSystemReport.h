#pragma once

#include <QStringList>

#include <optional>

class ManagementService;

// The computer-system block of the hardware report as one text: per instance twelve labelled lines and
// up to two boot-option lines, each ended by CR LF. std::nullopt when the class cannot be enumerated or
// a property cannot be read, which ends the detection before the report is saved.
std::optional<QString> computerSystemText(ManagementService* management);

// The block's lines for the list: the text split at every CR LF, so a text that ends in CR LF gives a
// last empty line; an empty text gives no line.
QStringList computerSystemLines(const QString& text);
