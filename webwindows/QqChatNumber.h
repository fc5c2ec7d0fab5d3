#pragma once

#include <QString>

// The QQ client's own protocol: a chat window with this number.
QString chatUrl(const QString& number);
// A QQ number has 6 to 13 characters; which characters is the client's business.
bool isAcceptableQqNumber(const QString& number);
