/*
 * Declares the password window. PasswordForm is named through a forward declaration so the window
 * can take its own form type.
 */
#pragma once

#include "forms/Form.h"
#include "utilities/password/CharacterSets.h"

#include <QPixmap>

class QCheckBox;
class QComboBox;
class QLineEdit;

class PasswordWindow;
using PasswordForm = FormOf<PasswordWindow>;

// 密码: makes a random password from the ticked character classes and copies it.
class PasswordWindow : public FormWindow {
    Q_OBJECT
public:
    explicit PasswordWindow(PasswordForm& form);

    bool loadHandler() override;
    void CmdCreateClick();
    void ComdCopyClick();
    void CmdCancelClick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Rendered once in the constructor at the window's fixed size.
    QPixmap background_;
    void refuse(const QString& text);

    // Filled by loadHandler; CmdCreateClick builds every pool from it.
    CharacterSets sets_;
    QComboBox* Combo1 = nullptr;
    QCheckBox* ChkNum = nullptr;
    QCheckBox* ChkBigLetter = nullptr;
    QCheckBox* ChkSmallLetter = nullptr;
    QCheckBox* ChkOther = nullptr;
    QLineEdit* ShowNum = nullptr;
};
