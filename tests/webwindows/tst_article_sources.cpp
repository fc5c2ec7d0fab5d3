// The article sources keep one paragraph per line: the viewer's box wraps long lines at its own width,
// while a line broken by hand near 80 columns leaves a few characters alone on a line at 18 points.
#include "tests/fakes/TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// Columns as a monospaced terminal shows them: CJK characters and full-width forms take two.
int displayWidth(const QString& line) {
    int width = 0;
    for (const QChar c : line)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

bool isAsciiOnly(const QString& line) {
    for (const QChar c : line)
        if (c.unicode() > 0x7F)
            return false;
    return true;
}

// Aligned columns: two blanks inside the text separate a key from its description.
bool isTableRow(const QString& line) {
    static const QRegularExpression columns(QStringLiteral("\\S\\s{2,}\\S"));
    return columns.match(line.trimmed()).hasMatch();
}

// A numbered or lettered item, a chapter number or an underline starts a line of its own.
bool startsOwnLine(const QString& line) {
    static const QRegularExpression start(
        QStringLiteral("^\\s*(\\d{1,2}[.、)）]|[a-z][.)]\\s|[（(]\\d|[一二三四五六七八九十]+、|[-=]{3,})"));
    return start.match(line).hasMatch();
}

// A line that runs to near the hand-wrap width and stops mid-sentence, followed by text that goes on.
bool isHardWrapped(const QString& line, const QString& next) {
    if (displayWidth(line) < 40 || next.trimmed().isEmpty())
        return false;
    if (isTableRow(line) || isTableRow(next) || isAsciiOnly(line) || isAsciiOnly(next) || startsOwnLine(next))
        return false;
    const QChar last = line.back();
    return last == QChar(u'，') || last == QChar(u'、') || last.isLetterOrNumber();
}
} // namespace

class TestArticleSources : public QObject {
    Q_OBJECT
private slots:
    void oneParagraphPerLine_data() {
        QTest::addColumn<QString>("file");
        const char* const files[] = {
            "system/text/运行命令大全.txt",
            "system/text/电脑小知识集锦.txt",
            "system/text/电脑快捷键大全.txt",
            "system/text/电脑报警声音详解.txt",
            "system/text/电脑硬件基础知识.txt",
            "system/text/计算机常用路径.txt",
            "system/text/计算机常用英语词汇.txt",
            "system/text/CMD命令大全.txt",
            "system/text/IPC知识大全.txt",
            "system/text/查询对方qqip地址.txt",
            "system/text/系统优化方法.txt",
            "system/text/防黑客必备知识 .txt",
            "system/text/电脑系统维护小知识.txt",
            "system/text/局域网内打印机共享方法.txt",
            "system/text/电脑无法开机处理方法.txt",
            "system/text/QQ能上网页打不开.txt",
            "system/text/IE首页被篡改的解决方法.txt",
            "system/text/电脑没声音的解决办法.txt",
            "system/text/桌面没有了怎么办.txt",
            "system/text/CPU使用率高的解决办法.txt",
            "system/text/应用程序出错的原因与解决.txt",
            "更新内容.txt",
            "使用说明.txt",
        };
        for (const char* file : files)
            QTest::newRow(file) << QString::fromUtf8(file);
    }
    void oneParagraphPerLine() {
        QFETCH(QString, file);
        QFile source(sourceFolder() + QStringLiteral("/art/articles/") + file);
        QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(source.fileName()));
        const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));
        QStringList wrapped;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            if (isHardWrapped(lines[i], lines[i + 1]))
                wrapped << QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i]);
        QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QLatin1Char('\n'))));
    }

    // The rule itself, on small cases of what the articles hold.
    void hardWrapRule_data() {
        // clang-format off
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("wrapped");
        const QString filled =
            QStringLiteral("电脑用久了会越来越慢，多数情况并不需要重装系统。按下面的顺序逐项检查，");
        QTest::newRow("sentence broken off") << filled << "先做安全、见效大的步骤。" << true;
        QTest::newRow("indented continuation") << "1. 任务管理器 - “启动”选项卡（Windows 11 在“启动应用”），" << "   把不需要开机就运行的程序设为“禁用”。" << true;
        QTest::newRow("next item") << filled << "2. 在电脑变慢的时候观察：" << false;
        QTest::newRow("blank line after") << filled << QString() << false;
        QTest::newRow("sentence ended") << "保持“自动管理所有驱动器的分页文件大小”即可，不要把虚拟内存关掉。" << "内存较小的电脑关闭虚拟内存后会报错。" << false;
        QTest::newRow("table row") << "attrib               查看或修改文件属性，例如 attrib -h 文件 去掉隐藏、" << "                     系统和只读属性" << false;
        QTest::newRow("path on its own line") << "   HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Lsa" << "   中把 RestrictAnonymous 设为 1。" << false;
        QTest::newRow("short title") << "2. 让文件显示扩展名" << "   很多病毒把自己命名为“照片.jpg.exe”。" << false;
        // clang-format on
    }
    void hardWrapRule() {
        QFETCH(QString, line);
        QFETCH(QString, next);
        QFETCH(bool, wrapped);
        QCOMPARE(isHardWrapped(line, next), wrapped);
    }
};

QTEST_GUILESS_MAIN(TestArticleSources)
#include "tst_article_sources.moc"
