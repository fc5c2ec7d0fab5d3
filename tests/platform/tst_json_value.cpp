/*
 * Checks parseJson and the accessors of JsonValue. Each parse row turns the parsed tree back into
 * text with describe and compares it with the expected text. A null string stands for input that
 * must be rejected. The members test reads typed values through member and the Or accessors, which
 * take a fallback.
 */
#include "platform/linux/JsonValue.h"

#include <QTest>

namespace {

// The tree in a compact text of its own: strings quoted, numbers as %g, objects with their keys in order.
QString describe(const JsonValue& value) {
    switch (value.type) {
    case JsonValue::Type::Null:
        return QStringLiteral("null");
    case JsonValue::Type::Bool:
        return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValue::Type::Number:
        // Seventeen significant digits print a double without loss, so 59.95000076293945 comes
        // back as 59.950000762939453.
        return QString::number(value.number, 'g', 17);
    case JsonValue::Type::String:
        // The text goes between quotes with nothing escaped, so the expected trees hold raw
        // quotes, backslashes, newlines and tabs.
        return QLatin1Char('"') + QString::fromStdString(value.text) + QLatin1Char('"');
    case JsonValue::Type::Array: {
        QStringList items;
        for (const JsonValue& item : value.items)
            items << describe(item);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    case JsonValue::Type::Object: {
        QStringList members;
        // An object keeps its keys in keys and its values in items at the same index, in the order
        // they were read.
        for (size_t i = 0; i < value.items.size(); ++i)
            members << QString::fromStdString(value.keys[i]) + QLatin1Char(':') + describe(value.items[i]);
        return QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    }
    return {};
}

} // namespace

class TestJsonValue : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tree"); // null: not well-formed
        const QString bad;
        // clang-format off
        QTest::newRow("nested, blanks around") << " {\"a\": [1, -2.5e1, true, null],\n\t\"b\": {}} "
                                               << "{a:[1,-25,true,null],b:{}}";
        QTest::newRow("a rate as Qt prints it") << "[59.95000076293945]" << "[59.950000762939453]";
        QTest::newRow("escapes") << "[\"q\\\"b\\\\s\\/n\\nt\\t\"]" << "[\"q\"b\\s/n\nt\t\"]";
        QTest::newRow("a character escaped") << R"J(["\u00e9\u4e2d"])J" << "[\"é中\"]";
        // The two escaped halves must combine into one character; either half alone is rejected,
        // as the next two rows show.
        QTest::newRow("a surrogate pair") << R"J(["\ud83d\ude00"])J" << "[\"😀\"]";
        QTest::newRow("UTF-8 as it is") << "[\"显示器\"]" << "[\"显示器\"]";
        QTest::newRow("a lone low surrogate") << R"J(["\ude00"])J" << bad;
        QTest::newRow("a high surrogate alone") << R"J(["\ud83dx"])J" << bad;
        QTest::newRow("leading zero") << "[01]" << bad;
        QTest::newRow("a point without digits") << "[1.]" << bad;
        QTest::newRow("a trailing comma") << "[1,]" << bad;
        QTest::newRow("unclosed") << "{\"a\": [1" << bad;
        QTest::newRow("text after the value") << "{} x" << bad;
        // A raw newline inside a string is refused, while the escaped \n in the escapes row is
        // accepted.
        QTest::newRow("a control character in a string") << "[\"a\nb\"]" << bad;
        QTest::newRow("an unknown escape") << R"J(["\x"])J" << bad;
        QTest::newRow("a key that is no string") << "{a: 1}" << bad;
        QTest::newRow("a word cut short") << "[tru]" << bad;
        QTest::newRow("nothing") << "" << bad;
        QTest::newRow("nested 64 deep") << QString(64, QLatin1Char('[')) + QString(64, QLatin1Char(']'))
            << QString(64, QLatin1Char('[')) + QString(64, QLatin1Char(']'));
        // A hundred thousand opening brackets must end in no value rather than in running out of
        // stack.
        QTest::newRow("nested too deep for the stack") << QString(100000, QLatin1Char('[')) << bad;
        // clang-format on
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QString, tree);
        const std::optional<JsonValue> value = parseJson(text.toStdString());
        // describe never returns empty text for a parsed value, so the empty string matches only a
        // failed parse.
        QCOMPARE(value ? describe(*value) : QString(), tree);
    }

    void members() {
        const std::optional<JsonValue> value = parseJson(R"J({"n": 3, "s": "x", "b": false})J");
        QVERIFY(value);
        QCOMPARE(value->member("n")->numberOr(0), 3.0);
        QCOMPARE(value->member("s")->textOr("-"), std::string("x"));
        // The Or accessors return the fallback when the member has another type: the string s read
        // as a number gives 7.
        QCOMPARE(value->member("s")->numberOr(7), 7.0);
        QCOMPARE(value->member("b")->boolOr(true), false);
        QVERIFY(!value->member("absent"));
        // member on a number finds nothing instead of failing.
        QVERIFY(!value->member("n")->member("n"));
    }
};

QTEST_GUILESS_MAIN(TestJsonValue)
#include "tst_json_value.moc"
