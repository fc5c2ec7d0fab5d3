#pragma once

#include <QString>

// The longest password the window makes: far beyond any real need, and short enough to build and show at
// once.
constexpr int maximumPasswordLength = 1000;

// The length typed or chosen in the combo box. A length below 1 is valid and makes an empty password.
struct PasswordLength {
    enum class Problem { None, NotWholeNumber, TooLong };
    int length = 0;
    Problem problem = Problem::None;

    static PasswordLength read(const QString& text);
};
