#pragma once

#include <QString>

// A currency value: a signed count of ten-thousandths of a yuan (four implied decimals).
using CurrencyValue = qint64;

// The amount in capital numerals, digit by digit: every digit, zeros included, is written with the unit
// of its position, 角 and 分 always present, closed by 整. The sign is dropped; the amount is rounded to
// 分 with halves away from zero. Never fails.
QString rmb(CurrencyValue amount);
