#pragma once

#include "forms/Form.h"
#include "utilities/rmb/RmbConversion.h"

#include <QPixmap>

class QLineEdit;

class AmountWindow;
using AmountForm = FormOf<AmountWindow>;

// 金额: turns an amount typed in digits into capital numerals and copies the result.
class AmountWindow : public FormWindow {
    Q_OBJECT
public:
    explicit AmountWindow(AmountForm& form);

    QString rmb(CurrencyValue amount) const;

    void Command1Click();
    void Command2Click();
    void Command3Click();
    void Text1Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap background_;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
};
