#include "platform/ui/LineBuffer.h"

void LineBuffer::append(const QByteArray& bytes) {
    bytes_.append(bytes);
}

std::optional<QByteArray> LineBuffer::takeLine() {
    const qsizetype end = bytes_.indexOf('\n', start_ + scanned_);
    if (end < 0) {
        // What is left is the start of a line: it moves to the front, once for each batch of lines taken.
        bytes_.remove(0, start_);
        start_ = 0;
        scanned_ = bytes_.size();
        return std::nullopt;
    }
    QByteArray line = bytes_.mid(start_, end - start_);
    start_ = end + 1;
    scanned_ = 0;
    return line;
}

void LineBuffer::clear() {
    bytes_.clear();
    start_ = 0;
    scanned_ = 0;
}
