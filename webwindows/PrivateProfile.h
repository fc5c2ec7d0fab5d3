#pragma once

#include <QString>

#include <string>

class AnsiCodec;
class DataFolder;

// A settings file of the data folder in the Windows private-profile format: "[section]" lines followed by
// "key=value" lines, in the ANSI code page. Reading and writing follow the rules of the platform's own
// private-profile functions, so a file written by either side reads the same on the other.
class PrivateProfile {
public:
    // Values come back through a buffer of this size, terminating NUL included.
    static constexpr int valueBufferSize = 256;

    PrivateProfile(DataFolder& folder, const AnsiCodec& codec, std::string relativePath);

    // The value of key in section, cut to valueBufferSize - 1 bytes of the file's encoding; fallback when the
    // file, the section or the key is missing. Names match without regard to case; blanks around names and
    // values and one pair of enclosing quotes are dropped.
    QString value(const QString& section, const QString& key, const QString& fallback) const;

    // Replaces or adds the key, creating the section or the file when missing; every other line is kept.
    // The file is rewritten through a temporary file renamed over the old one. False when writing failed.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    DataFolder& folder_;
    const AnsiCodec& codec_;
    std::string relativePath_;
};
