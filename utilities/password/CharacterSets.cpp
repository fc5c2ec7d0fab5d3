/*
 * Builds the four character classes, joins the ticked ones into one pool, and draws a password
 * from that pool. buildPool always concatenates the classes in the same order. generatePassword
 * turns each random position into the pool character at that index.
 */
#include "utilities/password/CharacterSets.h"

#include <vector>

namespace {

// Appends count one-character strings, one code apart from first; for example '0' with count 10
// gives 0 through 9.
void appendRun(QStringList& set, char16_t first, int count) {
    for (int i = 0; i < count; ++i)
        set.append(QString(QChar(first + i)));
}

} // namespace

CharacterSets CharacterSets::make() {
    CharacterSets sets;
    appendRun(sets.digits, u'0', 10);
    appendRun(sets.upper, u'A', 26);
    appendRun(sets.lower, u'a', 26);
    // The four symbol runs give 15+7+6+4 = 32 characters, the printable ASCII range with the gaps
    // for digits and letters skipped.
    appendRun(sets.symbols, u'!', 15); // ! to /
    appendRun(sets.symbols, u':', 7);  // : to @
    appendRun(sets.symbols, u'[', 6);  // [ to `
    appendRun(sets.symbols, u'{', 4);  // { to ~
    return sets;
}

QString buildPool(const CharacterSets& sets, PoolChoice choice) {
    QString pool;
    for (const auto& [ticked, set] :
         {std::pair{choice.digits, &sets.digits}, std::pair{choice.upper, &sets.upper},
          std::pair{choice.lower, &sets.lower}, std::pair{choice.symbols, &sets.symbols}})
        if (ticked)
            pool += set->join(QString());
    return pool;
}

std::optional<QString> generatePassword(const QString& pool, int length, RandomSource& random) {
    QString password;
    // A length below 1 returns before the pool is checked, so an empty pool is accepted then.
    if (length < 1)
        return password;
    if (pool.isEmpty())
        return std::nullopt;
    std::vector<uint32_t> positions(static_cast<size_t>(length));
    const bool drawn = random.uniformInto(static_cast<uint32_t>(pool.size()), positions);
    if (drawn) {
        password.resize(length);
        QChar* out = password.data();
        for (const uint32_t position : positions)
            *out++ = pool[position];
    }
    // Runs on both paths, so the drawn positions are cleared even when the draw failed.
    wipeSecret(positions.data(), positions.size() * sizeof(uint32_t));
    if (!drawn)
        return std::nullopt;
    return password;
}
