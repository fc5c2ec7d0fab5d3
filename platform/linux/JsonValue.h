#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A JSON document read into a tree: enough to read what configuration programs print, no more.
struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;              // a string's text, UTF-8
    std::vector<JsonValue> items;  // an array's items, or an object's values
    std::vector<std::string> keys; // an object's keys, one for each of items

    // An object's member; nullptr when this is no object or has no such member.
    const JsonValue* member(std::string_view key) const;
    // The value as the type asked for, or the fallback when it is of another type (or absent).
    double numberOr(double fallback) const { return type == Type::Number ? number : fallback; }
    bool boolOr(bool fallback) const { return type == Type::Bool ? boolean : fallback; }
    std::string textOr(const std::string& fallback) const { return type == Type::String ? text : fallback; }
};

// nullopt when the text is not one well-formed JSON value (blanks around it allowed), or nests too deep.
std::optional<JsonValue> parseJson(std::string_view text);
