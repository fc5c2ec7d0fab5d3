#include "utilities/password/PasswordLength.h"

#include <QLocale>

#include <cmath>

PasswordLength PasswordLength::read(const QString& text) {
    // Read as a number first, so "8.0" counts as the whole number it is and "1e9" as too long.
    bool number = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &number);
    if (!number)
        return {0, Problem::NotWholeNumber};
    if (value > maximumPasswordLength)
        return {0, Problem::TooLong};
    if (value != std::floor(value))
        return {0, Problem::NotWholeNumber};
    return {int(qMax(value, 0.0)), Problem::None};
}
