/*
 * Builds the QQ client's chat address and checks only a number's length.
 */
#include "webwindows/QqChatNumber.h"

QString chatUrl(const QString& number) {
    return QStringLiteral("Tencent://Message/?Menu=YES&Exe=&Uin=") + number;
}

bool isAcceptableQqNumber(const QString& number) {
    return number.length() >= 6 && number.length() <= 13;
}
