#pragma once

#include <QString>

#include <vector>

// The amounts offered by both "推迟" lists, in their order; each adds to the minutes or to the hours.
struct PostponeAmount {
    QString caption;
    enum class Field { Minutes, Hours } field;
    int amount;
};

const std::vector<PostponeAmount>& postponeAmounts();
QStringList postponeCaptions();
