/*
 * Parses JSON text into a JsonValue tree by recursive descent. JsonReader keeps a view of the text
 * and one cursor, pos_, which each reading method advances past what it consumed. readValue picks
 * the kind of value from its first character. It hands objects and arrays to methods that call it
 * back one level deeper, so depthLimit bounds the recursion. document then demands that only
 * blanks remain after the value.
 */
#include "platform/linux/JsonValue.h"

#include <charconv>

namespace {

// Deeper than any listing, shallow enough that the recursion cannot exhaust the stack.
constexpr int depthLimit = 64;

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        JsonValue value;
        if (!readValue(value, 0))
            return std::nullopt;
        // Trailing content is an error, so "1 2" or "{} x" fails even though a value was read.
        skipBlanks();
        if (pos_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    void skipBlanks() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }

    bool take(char c) {
        // Blanks before the character are skipped, so callers can ask for the next punctuation
        // directly; on a mismatch pos_ stays after the blanks.
        skipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool takeWord(std::string_view word) {
        // Compares without skipping blanks; substr clips at the end of the text, so a truncated
        // "tru" simply fails to match.
        if (text_.substr(pos_, word.size()) != word)
            return false;
        pos_ += word.size();
        return true;
    }

    bool readValue(JsonValue& value, int depth) {
        // Depth starts at 0 for the document and grows by one per enclosing object or array, so a
        // value nested at depth 65 fails the parse.
        if (depth > depthLimit)
            return false;
        skipBlanks();
        if (pos_ >= text_.size())
            return false;
        switch (text_[pos_]) {
        case '{':
            return readObject(value, depth);
        case '[':
            return readArray(value, depth);
        case '"':
            value.type = JsonValue::Type::String;
            return readString(value.text);
        case 't':
            value.type = JsonValue::Type::Bool;
            value.boolean = true;
            return takeWord("true");
        case 'f':
            value.type = JsonValue::Type::Bool;
            return takeWord("false");
        case 'n':
            return takeWord("null");
        default:
            // Anything else is tried as a number, which rejects it when no digit follows an
            // optional minus.
            return readNumber(value);
        }
    }

    bool readObject(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Object;
        ++pos_;
        if (take('}'))
            return true;
        do {
            skipBlanks();
            std::string key;
            // readString needs the opening quote right at pos_, hence the skipBlanks above;
            // duplicate keys are all kept, in order.
            if (!readString(key) || !take(':'))
                return false;
            JsonValue member;
            if (!readValue(member, depth + 1))
                return false;
            // Both are pushed together, so in an object keys[i] names items[i].
            value.keys.push_back(std::move(key));
            value.items.push_back(std::move(member));
        } while (take(','));
        // A trailing comma fails: after ',' the loop demands another member, so {"a":1,} is
        // rejected at readString.
        return take('}');
    }

    bool readArray(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Array;
        ++pos_;
        if (take(']'))
            return true;
        do {
            JsonValue item;
            if (!readValue(item, depth + 1))
                return false;
            value.items.push_back(std::move(item));
        } while (take(','));
        return take(']');
    }

    // JSON's grammar: a sign only in front, no leading zeros, digits on both sides of the point.
    bool readNumber(JsonValue& value) {
        // Examples: "-0.5e+3" passes, "012" and "-" fail at the integer part, "1." and "1e" fail
        // for lack of digits.
        const size_t start = pos_;
        auto digits = [&] {
            const size_t first = pos_;
            while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9')
                ++pos_;
            return pos_ - first;
        };
        if (pos_ < text_.size() && text_[pos_] == '-')
            ++pos_;
        const size_t integerStart = pos_;
        const size_t integerDigits = digits();
        if (integerDigits == 0 || (integerDigits > 1 && text_[integerStart] == '0'))
            return false;
        if (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            if (digits() == 0)
                return false;
        }
        if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-'))
                ++pos_;
            if (digits() == 0)
                return false;
        }
        value.type = JsonValue::Type::Number;
        // The span has already passed the grammar; a value beyond double's range such as 1e999
        // makes from_chars report an error.
        const auto [end, error] = std::from_chars(text_.data() + start, text_.data() + pos_, value.number);
        return error == std::errc() && end == text_.data() + pos_;
    }

    bool readHex4(unsigned& code) {
        // Exactly four characters must remain; the end check rejects spans like "12G4" where the
        // hex digits stop early.
        if (pos_ + 4 > text_.size())
            return false;
        const auto [end, error] = std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + pos_ + 4)
            return false;
        pos_ += 4;
        return true;
    }

    static void appendUtf8(std::string& out, unsigned code) {
        // UTF-8 by code point range; e.g. 0xE9 becomes 0xC3 0xA9 (0xC0|3, then 0x80|0x29).
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    // \uXXXX, a surrogate pair joined into one character.
    bool readEscapedCharacter(std::string& out) {
        unsigned code = 0;
        if (!readHex4(code))
            return false;
        if (code >= 0xD800 && code < 0xDC00) {
            unsigned low = 0;
            if (!takeWord("\\u") || !readHex4(low) || low < 0xDC00 || low >= 0xE000)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code < 0xE000) {
            return false;
        }
        appendUtf8(out, code);
        return true;
    }

    bool readString(std::string& out) {
        // out is appended to, not cleared; callers pass a fresh string.
        if (pos_ >= text_.size() || text_[pos_] != '"')
            return false;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"')
                return true;
            // Raw control characters below 0x20 must be escaped in JSON text, so they fail the
            // string.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                return false;
            const char escaped = text_[pos_++];
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
                if (!readEscapedCharacter(out))
                    return false;
                break;
            default:
                return false;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

// A linear scan over keys; with duplicate keys the first one wins.
const JsonValue* JsonValue::member(std::string_view key) const {
    if (type != Type::Object)
        return nullptr;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &items[i];
    return nullptr;
}

std::optional<JsonValue> parseJson(std::string_view text) {
    return JsonReader(text).document();
}
