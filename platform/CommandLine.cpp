/*
 * Splits a command line into arguments by the Windows C runtime's rules and builds such a line
 * back from arguments. Splitting walks the text once: inQuotes says whether blanks are part of the
 * argument, and inArgument says that an argument has begun, so a bare pair of quotes still yields
 * an empty argument. Joining leaves plain arguments as they are and quotes the rest.
 */
#include "platform/CommandLine.h"

std::vector<std::string> splitCommandLine(const std::string& commandLine) {
    std::vector<std::string> args;
    std::string current;
    bool inArgument = false;
    bool inQuotes = false;
    const size_t n = commandLine.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = commandLine[i];
        // A run of backslashes counts only before a quote: three backslashes then a quote give one
        // backslash and a literal quote, while two give one backslash and let the quote toggle
        // quoting.
        if (c == '\\') {
            size_t slashes = 0;
            while (i < n && commandLine[i] == '\\') {
                ++slashes;
                ++i;
            }
            inArgument = true;
            if (i < n && commandLine[i] == '"') {
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current.push_back('"');
                    continue;
                }
                --i; // the quote toggles below on the next round
                continue;
            }
            current.append(slashes, '\\');
            // The while loop stopped one character past the run, and the for loop's ++i would
            // otherwise skip that character.
            --i;
            continue;
        }
        if (c == '"') {
            inArgument = true;
            if (inQuotes && i + 1 < n && commandLine[i + 1] == '"') {
                current.push_back('"'); // "" inside quotes is a literal quote
                ++i;
                continue;
            }
            inQuotes = !inQuotes;
            continue;
        }
        // A blank outside quotes ends the argument; further blanks find inArgument false and add
        // nothing.
        if ((c == ' ' || c == '\t') && !inQuotes) {
            if (inArgument) {
                args.push_back(current);
                current.clear();
                inArgument = false;
            }
            continue;
        }
        inArgument = true;
        current.push_back(c);
    }
    // The last argument has no blank after it, and an unclosed quote simply runs to the end of the
    // text.
    if (inArgument)
        args.push_back(current);
    return args;
}

std::string joinCommandLine(const std::vector<std::string>& argv) {
    std::string line;
    for (const std::string& arg : argv) {
        if (!line.empty())
            line += ' ';
        // An empty argument is quoted too, as "", or it would vanish on splitting.
        if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) {
            line += arg;
            continue;
        }
        // Quoted: a quote is escaped, and so are the backslashes right before a quote or the closing one.
        line += '"';
        size_t backslashes = 0;
        for (const char c : arg) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            // Example: a\" becomes a\\\", which splitting reads as a backslash followed by a
            // literal quote.
            line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
            backslashes = 0;
            line += c;
        }
        line.append(2 * backslashes, '\\');
        line += '"';
    }
    return line;
}
