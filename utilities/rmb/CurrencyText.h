#pragma once

#include "utilities/rmb/RmbConversion.h"

#include <QLocale>
#include <QString>

#include <optional>

// The amount typed by the user as a currency value, read in the user's number format: blanks around it,
// an optional sign, grouping separators between the integer digits, the locale's decimal point. Rounded
// to four decimals with halves away from zero. Nothing for an empty text, a text that is not a number or
// a value outside the currency range (±922,337,203,685,477.5807).
std::optional<CurrencyValue> textToCurrency(const QString& text, const QLocale& locale = QLocale());
