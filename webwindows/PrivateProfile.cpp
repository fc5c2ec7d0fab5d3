/*
 * Reads and writes one private-profile settings file as a list of byte lines in the ANSI code
 * page. Each call reads the whole file through the data folder and splits it into lines with their
 * CR dropped. Names then finds the section and key, decoding the file's names so they compare
 * without regard to case. value() parses the matched line again and decodes its cut bytes;
 * setValue() edits the line list and writes all of it back with CRLF endings.
 */
#include "webwindows/PrivateProfile.h"

#include "platform/AnsiCodec.h"
#include "platform/DataFolder.h"

#include <QRegularExpression>

#include <optional>
#include <string_view>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// The section's lines are the half-open range from header to end.
struct Section {
    size_t header; // index of the "[name]" line
    size_t end;    // index of the next header, or the line count
};

// A final newline makes no empty last line, since the loop stops at the text's end, and empty text
// gives no lines; "a\r\n\r\nb" gives "a", "" and "b".
Lines splitLines(const std::string& text) {
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Every line gets CRLF, the last one too, so a file read with LF endings is written back with
// CRLF.
std::string joinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Only spaces and tabs are blanks; an all-blank line comes out empty, which is how setValue spots
// blank lines.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Any line starting with '[' after blanks is a header and so ends the section above it; without a
// closing bracket the name runs to the line's end.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // The last bracket: in GBK a trail byte may be ']'.
    const size_t close = line.rfind(']');
    return trimmed(close == std::string_view::npos ? line : line.substr(0, close));
}

// Views into the line they were parsed from, valid only while that line lives.
struct Entry {
    std::string_view key;
    std::string_view value;
};

// '=' is below the GBK trail-byte range, so the first one always ends the key.
std::optional<Entry> entryOf(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    return Entry{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// Both ends must carry the same quote character; a lone or mismatched quote is kept.
std::string_view unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool isGbkLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// At most `limit` bytes; a double-byte character split by the cut is dropped rather than decoded as garbage.
std::string cutTo(std::string bytes, size_t limit) {
    if (bytes.size() <= limit)
        return bytes;
    bytes.resize(limit);
    // The walk starts at the first byte because a trail byte can itself lie in the lead range.
    // With a limit of 5, "ab" plus two double-byte characters keeps a, b, lead, trail, lead; i
    // goes 0, 1, 2, 4, 6, and since 6 > 5 the lone lead byte is popped, leaving 4 bytes.
    size_t i = 0;
    while (i < bytes.size())
        i += isGbkLeadByte(bytes[i]) ? 2 : 1;
    if (i > bytes.size())
        bytes.pop_back();
    return bytes;
}

// A value is one line of the file.
QString singleLine(const QString& value) {
    const qsizetype end = value.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return end < 0 ? value : value.left(end);
}
class Names {
public:
    explicit Names(const AnsiCodec& codec) : codec_(codec) {}

    // The file's bytes are decoded for the comparison, and the caller's name is trimmed to match
    // trimmed file names.
    bool same(std::string_view ansi, const QString& name) const {
        const QString decoded = QString::fromStdString(codec_.fromAnsi(std::string(ansi)));
        return decoded.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    }

    // The first section of that name, as the platform's functions find it.
    std::optional<Section> findSection(const Lines& lines, const QString& name) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto found = sectionName(lines[i]);
            if (!found || !same(*found, name))
                continue;
            // The section runs to the next header or to the end of the file.
            size_t end = i + 1;
            while (end < lines.size() && !sectionName(lines[end]))
                ++end;
            return Section{i, end};
        }
        return std::nullopt;
    }

    // The first matching key wins; lines without '=' are passed over.
    std::optional<size_t> findKey(const Lines& lines, Section section, const QString& key) const {
        for (size_t i = section.header + 1; i < section.end; ++i) {
            const auto entry = entryOf(lines[i]);
            if (entry && same(entry->key, key))
                return i;
        }
        return std::nullopt;
    }

private:
    const AnsiCodec& codec_;
};
} // namespace

PrivateProfile::PrivateProfile(DataFolder& folder, const AnsiCodec& codec, std::string relativePath)
    : folder_(folder), codec_(codec), relativePath_(std::move(relativePath)) {}

QString PrivateProfile::value(const QString& section, const QString& key, const QString& fallback) const {
    // The fallback goes through the same encoding and cut as a read value, so a long fallback also
    // comes back cut.
    std::string bytes = codec_.toAnsi(fallback.toStdString());
    if (const auto text = folder_.readAll(relativePath_)) {
        const Lines lines = splitLines(*text);
        const Names names(codec_);
        if (const auto found = names.findSection(lines, section))
            if (const auto line = names.findKey(lines, *found, key))
                bytes = std::string(unquoted(entryOf(lines[*line])->value));
    }
    // Cut to 255 bytes, the buffer's size less its NUL.
    return QString::fromStdString(codec_.fromAnsi(cutTo(bytes, valueBufferSize - 1)));
}

bool PrivateProfile::setValue(const QString& section, const QString& key, const QString& value) {
    Lines lines;
    if (folder_.exists(relativePath_)) {
        const auto text = folder_.readAll(relativePath_);
        if (!text)
            return false; // rewriting an unreadable file would lose its other entries
        lines = splitLines(*text);
    }
    // Only the value's first line is written, so a value cannot add lines or headers to the file.
    const std::string entry =
        codec_.toAnsi(key.trimmed().toStdString()) + "=" + codec_.toAnsi(singleLine(value).toStdString());
    const Names names(codec_);
    if (const auto found = names.findSection(lines, section)) {
        if (const auto line = names.findKey(lines, *found, key)) {
            // The whole line is replaced, so the old spacing and quotes around the value are lost.
            lines[*line] = entry;
        } else {
            size_t after = found->end;
            while (after > found->header + 1 && trimmed(lines[after - 1]).empty())
                --after;
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), entry);
        }
    } else {
        // A blank line is added only after a non-blank last line; an empty or new file starts with
        // the header.
        if (!lines.empty() && !trimmed(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + codec_.toAnsi(section.trimmed().toStdString()) + "]");
        lines.push_back(entry);
    }
    return folder_.writeAtomically(relativePath_, joinLines(lines));
}
