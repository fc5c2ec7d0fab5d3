/*
 * Holds the fixed choices for postponing an action, built once on first use. The captions come in
 * the same order as the amounts, so a list's index picks the amount.
 */
#include "shutdown/PostponeAmounts.h"

#include <QStringList>

const std::vector<PostponeAmount>& postponeAmounts() {
    using F = PostponeAmount::Field;
    static const std::vector<PostponeAmount> amounts = {
        {QStringLiteral("5分钟"), F::Minutes, 5},   {QStringLiteral("15分钟"), F::Minutes, 15},
        {QStringLiteral("30分钟"), F::Minutes, 30}, {QStringLiteral("一小时"), F::Hours, 1},
        {QStringLiteral("四小时"), F::Hours, 4},
    };
    return amounts;
}

QStringList postponeCaptions() {
    QStringList captions;
    for (const PostponeAmount& amount : postponeAmounts())
        captions << amount.caption;
    return captions;
}
