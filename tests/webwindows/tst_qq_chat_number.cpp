// The QQ chat address and the number check.
#include "webwindows/QqChatNumber.h"

#include <QTest>

class TestQqChatNumber : public QObject {
    Q_OBJECT
private slots:
    // chatUrl puts the number after Uin= exactly as given, so the letters in the second case pass
    // through without escaping or rejection; checking the number is left to isAcceptableQqNumber.
    void chatUrlKeepsTheNumberAsTyped() {
        QCOMPARE(chatUrl(QStringLiteral("12345678")),
                 QStringLiteral("Tencent://Message/?Menu=YES&Exe=&Uin=12345678"));
        QCOMPARE(chatUrl(QStringLiteral("abcdef")),
                 QStringLiteral("Tencent://Message/?Menu=YES&Exe=&Uin=abcdef"));
    }

    // The rows accept 6 to 13 characters inclusive, with 5 and 14 just outside. Six Chinese
    // characters pass even though they take 18 bytes in UTF-8, so the length is counted in QString
    // characters, not bytes.
    void numberLength_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("5") << "12345" << false;
        QTest::newRow("6") << "123456" << true;
        QTest::newRow("13") << "1234567890123" << true;
        QTest::newRow("14") << "12345678901234" << false;
        QTest::newRow("letters") << "abcdef" << true;
        QTest::newRow("six Chinese characters") << "一二三四五六" << true;
    }
    void numberLength() {
        QFETCH(QString, number);
        QFETCH(bool, acceptable);
        QCOMPARE(isAcceptableQqNumber(number), acceptable);
    }
};

QTEST_GUILESS_MAIN(TestQqChatNumber)
#include "tst_qq_chat_number.moc"
