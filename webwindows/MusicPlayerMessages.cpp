/*
 * Encodes and decodes the one-line text messages exchanged with the player's program. Each
 * direction has a table of rows pairing a message kind with its keyword and argument shape.
 * messageLine writes the keyword and argument of the kind's first row; the parsers strip line
 * ends, split at the first blank and take the first row whose keyword and argument shape both fit.
 * Kinds sharing a keyword, such as the two f4 rows, are told apart by their fixed argument.
 * Cookies travel as base64 so that any bytes fit on one line, and a line that fits no row gives
 * nothing.
 */
#include "webwindows/MusicPlayerMessages.h"

#include <limits>
#include <span>

namespace {
// Argument shapes: none; an optional printable word; a required non-negative int; exactly the
// row's fixed text; optional text in base64.
enum class Argument { None, Token, Number, Word, Text };

template <class Kind> struct Entry {
    Kind kind;
    const char* word;
    Argument argument;
    const char* fixedArgument = nullptr; // Word: the one argument that makes this kind
};

using To = ToPlayer::Kind;
using From = FromPlayer::Kind;

// Row order matters only within a shared keyword: entryOf returns the first row of a kind, and
// parse takes the first row that fits.
const Entry<To> toPlayerWords[] = {
    {To::Show, "show", Argument::Token},
    {To::Hide, "hide", Argument::None},
    {To::Toggle, "toggle", Argument::Token},
    {To::Raise, "raise", Argument::Token},
    {To::Close, "close", Argument::None},
    {To::Quit, "quit", Argument::None},
    {To::Ping, "ping", Argument::Number},
    {To::F4Everywhere, "f4", Argument::Word, "everywhere"},
    {To::F4InWindow, "f4", Argument::Word, "window"},
    {To::Cookies, "cookies", Argument::Text},
};

const Entry<From> fromPlayerWords[] = {
    {From::Ready, "ready", Argument::None},          {From::Shown, "shown", Argument::None},
    {From::Hidden, "hidden", Argument::None},        {From::F4, "f4", Argument::None},
    {From::PageSaved, "page-saved", Argument::None}, {From::Closed, "closed", Argument::None},
    {From::Pong, "pong", Argument::Number},          {From::Cookies, "cookies", Argument::Text},
};

// A token travels as one word of printable ASCII.
bool isWord(const QByteArray& text) {
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

// Plain decimal digits of a number that fits an int.
std::optional<int> numberOf(const QByteArray& text) {
    // At most ten digits, so the long long cannot overflow, while "2147483648" still fails the int
    // check. Signs are refused, so a parsed number is never negative.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

template <class Kind> const Entry<Kind>& entryOf(std::span<const Entry<Kind>> table, Kind kind) {
    for (const Entry<Kind>& entry : table)
        if (entry.kind == kind)
            return entry;
    return table.front(); // every kind has its row
}

// The argument is a token (Token) or any text (Text, sent in base64).
template <class Kind>
QByteArray lineOf(std::span<const Entry<Kind>> table, Kind kind, const QByteArray& token, int number) {
    const Entry<Kind>& entry = entryOf(table, kind);
    QByteArray line(entry.word);
    switch (entry.argument) {
    case Argument::None:
        break;
    case Argument::Token:
        // An empty or non-word token is dropped, so "show" goes out bare and the receiver parses
        // it as having no token.
        if (isWord(token))
            line += ' ' + token;
        break;
    case Argument::Number:
        line += ' ' + QByteArray::number(number);
        break;
    case Argument::Word:
        line += ' ' + QByteArray(entry.fixedArgument);
        break;
    case Argument::Text:
        // Empty text sends the bare keyword, which parse reads back as empty text.
        if (!token.isEmpty())
            line += ' ' + token.toBase64();
        break;
    }
    return line;
}

struct Parsed {
    int row;
    QByteArray token; // or the text, decoded
    int number = 0;
};

template <class Kind> std::optional<Parsed> parse(std::span<const Entry<Kind>> table, QByteArray line) {
    // CR LF and LF endings are both removed, repeated ones included.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // Only the first blank splits: "f4 window" gives word f4 and argument window, "show a b" gives
    // argument "a b", which isWord refuses, and "hide " gives an empty argument, which no shape
    // accepts.
    const qsizetype blank = line.indexOf(' ');
    const QByteArray word = blank < 0 ? line : line.left(blank);
    const std::optional<QByteArray> argument =
        blank < 0 ? std::nullopt : std::optional<QByteArray>(line.mid(blank + 1));
    // A row that does not fit falls through to later rows; that is how "f4 window" passes the
    // everywhere row and reaches the window row.
    for (int row = 0; row < int(table.size()); ++row) {
        const Entry<Kind>& entry = table[row];
        if (word != entry.word)
            continue;
        switch (entry.argument) {
        case Argument::None:
            if (!argument)
                return Parsed{row, {}};
            break;
        case Argument::Token:
            if (!argument)
                return Parsed{row, {}};
            if (isWord(*argument))
                return Parsed{row, *argument};
            break;
        case Argument::Number:
            if (argument)
                if (const std::optional<int> number = numberOf(*argument))
                    return Parsed{row, {}, *number};
            break;
        case Argument::Word:
            if (argument && *argument == entry.fixedArgument)
                return Parsed{row, {}};
            break;
        case Argument::Text:
            if (!argument)
                return Parsed{row, {}};
            if (isWord(*argument)) {
                const auto decoded =
                    QByteArray::fromBase64Encoding(*argument, QByteArray::AbortOnBase64DecodingErrors);
                if (decoded)
                    return Parsed{row, *decoded};
            }
            break;
        }
    }
    return std::nullopt;
}
} // namespace

QByteArray messageLine(const ToPlayer& message) {
    const bool cookies = message.kind == To::Cookies;
    // The table writer takes one text argument, so the field that fills it is chosen by kind:
    // cookies for Cookies, otherwise the token.
    return lineOf<To>(toPlayerWords, message.kind, cookies ? message.cookies : message.token, message.number);
}

QByteArray messageLine(const FromPlayer& message) {
    return lineOf<From>(fromPlayerWords, message.kind, message.cookies, message.number);
}

std::optional<ToPlayer> toPlayerMessage(const QByteArray& line) {
    const std::optional<Parsed> parsed = parse<To>(toPlayerWords, line);
    if (!parsed)
        return std::nullopt;
    const To kind = toPlayerWords[parsed->row].kind;
    if (kind == To::Cookies)
        return ToPlayer{kind, {}, 0, parsed->token};
    return ToPlayer{kind, parsed->token, parsed->number};
}

std::optional<FromPlayer> fromPlayerMessage(const QByteArray& line) {
    const std::optional<Parsed> parsed = parse<From>(fromPlayerWords, line);
    if (!parsed)
        return std::nullopt;
    // The parsed token, which is the decoded text for cookies, fills FromPlayer's cookies field,
    // and number carries the pong value.
    return FromPlayer{fromPlayerWords[parsed->row].kind, parsed->number, parsed->token};
}
