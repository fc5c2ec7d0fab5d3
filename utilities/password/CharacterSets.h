#pragma once

#include "platform/RandomSource.h"

#include <QString>
#include <QStringList>

#include <optional>

// The four character classes a password may draw from, each in ascending character code.
struct CharacterSets {
    QStringList digits;  // 0-9
    QStringList upper;   // A-Z
    QStringList lower;   // a-z
    QStringList symbols; // every printable ASCII character that is neither a letter, a digit nor the blank

    static CharacterSets make();
};

struct PoolChoice {
    bool digits = false;
    bool upper = false;
    bool lower = false;
    bool symbols = false;
};

// The ticked sets laid end to end, always digits, upper case, lower case, symbols.
QString buildPool(const CharacterSets& sets, PoolChoice choice);

// length characters, each drawn independently and uniformly from the whole pool. Nothing when the pool is
// empty (and length > 0) or the random source fails; an empty text for a length below 1.
std::optional<QString> generatePassword(const QString& pool, int length, RandomSource& random);
