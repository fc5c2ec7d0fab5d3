#pragma once

#include <QByteArray>

#include <optional>

// Bytes that arrive in pieces, taken out a line at a time. Each byte is looked at once however long a line
// grows before its end comes, and the lines taken out are let go.
class LineBuffer {
public:
    void append(const QByteArray& bytes);
    // The next complete line without its '\n' (a '\r' before it stays, for the reader of the line); none
    // until one is complete.
    std::optional<QByteArray> takeLine();
    // Bytes waiting after the last complete line taken.
    qsizetype pending() const { return bytes_.size() - start_; }
    void clear();

private:
    QByteArray bytes_;
    qsizetype start_ = 0;   // where the next line begins
    qsizetype scanned_ = 0; // bytes from start_ on known to hold no '\n'
};
