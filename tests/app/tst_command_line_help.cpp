/*
 * Checks which request commandLineRequest makes from a list of arguments. It also checks that the
 * --help text and the manual's ENVIRONMENT section list exactly the environment variables that the
 * Linux sources read. The variable checks scan the source tree under sourceFolder with a regular
 * expression and compare the names found against programEnvironment, the table that helpText is
 * built from. They are skipped on the windows platform.
 */
#include "app/CommandLineHelp.h"

#include "tests/fakes/Fetch.h"
#include "tests/fakes/TestPaths.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Lets CommandLineRequest values be used in a QTest data column.
Q_DECLARE_METATYPE(CommandLineRequest)

namespace {
// A name listed twice in programEnvironment counts once here, because the result is a set.
QSet<QString> listedNames() {
    QSet<QString> names;
    for (const EnvironmentVariable& variable : programEnvironment())
        names << QString::fromUtf8(variable.name);
    return names;
}

QString readSource(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty string, which the scan treats as naming no variables.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names the program's sources read by a literal: getenv("HOME"), qEnvironmentVariable("…"),
// absoluteFromEnvironment("…").
QSet<QString> namesReadBySources() {
    // Matches getenv, or any call whose name contains Environment, when its first argument is a
    // string literal. It captures the upper-case name inside the quotes. A name built at run time,
    // passed in a variable or written in lower case is not found.
    static const QRegularExpression read(
        QStringLiteral(R"((?:getenv|Environment\w*)\s*\(\s*"([A-Z_][A-Z0-9_]*)\")"));
    QSet<QString> names;
    const QStringList folders = {"app",      "forms",   "launchers", "platform",
                                 "shutdown", "sysinfo", "utilities", "webwindows"};
    for (const QString& folder : folders) {
        QDirIterator files(sourceFolder() + QLatin1Char('/') + folder, {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            // Sources under platform/windows are left out, since only the Linux program is
            // checked.
            if (path.contains(QLatin1String("/platform/windows/")))
                continue;
            for (const QRegularExpressionMatch& m : read.globalMatch(readSource(path)))
                names << m.captured(1);
        }
    }
    return names;
}

void skipOnWindows() {
    if (QGuiApplication::platformName() == QLatin1String("windows"))
        QSKIP("the sources and the manual scanned here are those of the Linux program");
}
} // namespace

class TestCommandLineHelp : public QObject {
    Q_OBJECT
private slots:
    // Arguments are given without the program name. The first of --help, -h, -? or --version, -v
    // wins. A value that belongs to a toolkit option is not a request, anything after -- is
    // ignored, and an unknown option is left to the toolkit, which gives Run.
    void request_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLineRequest>("request");
        using R = CommandLineRequest;
        QTest::newRow("none") << QStringList() << R::Run;
        QTest::newRow("--help") << QStringList{"--help"} << R::Help;
        QTest::newRow("-h") << QStringList{"-h"} << R::Help;
        QTest::newRow("-?") << QStringList{"-?"} << R::Help;
        QTest::newRow("--version") << QStringList{"--version"} << R::Version;
        QTest::newRow("-v") << QStringList{"-v"} << R::Version;
        QTest::newRow("after a toolkit option") << QStringList{"-platform", "xcb", "--help"} << R::Help;
        QTest::newRow("the first one asked") << QStringList{"--version", "--help"} << R::Version;
        QTest::newRow("toolkit options only") << QStringList{"-platform", "offscreen", "-reverse"} << R::Run;
        // -title takes a value, so this --help is the title and not a request.
        QTest::newRow("a toolkit option's value") << QStringList{"-title", "--help"} << R::Run;
        QTest::newRow("after --") << QStringList{"--", "--help"} << R::Run;
        QTest::newRow("an unknown option goes to the toolkit") << QStringList{"--helpful"} << R::Run;
    }
    void request() {
        QCOMPARE(commandLineRequest(fetch<QStringList>("arguments")), fetch<CommandLineRequest>("request"));
    }

    // A variable the program reads but --help leaves out is one a user cannot know about.
    void helpListsEveryVariableTheSourcesRead() {
        skipOnWindows();
        const QSet<QString> read = namesReadBySources();
        // Guards against a scan that matched nothing, for example after the folders moved, which
        // would let every check below pass with nothing to check.
        QVERIFY2(read.contains(QStringLiteral("XDG_DATA_HOME")), "the scan found nothing");
        QSet<QString> missing = read - listedNames();
        // The failure message lists the missing names, separated by spaces.
        QVERIFY2(missing.isEmpty(), qPrintable(QStringList(missing.begin(), missing.end()).join(u' ')));
        const QString help = helpText(programEnvironment());
        for (const QString& name : read)
            QVERIFY2(help.contains(QStringLiteral("\n  ") + name + QLatin1Char(' ')), qPrintable(name));
    }

    // The manual's ENVIRONMENT section names the same variables as --help.
    void manualListsTheSameVariables() {
        skipOnWindows();
        const QString manual = readSource(sourceFolder() + QStringLiteral("/packaging/qinghe-toolbox.1.in"));
        const qsizetype start = manual.indexOf(QStringLiteral("\n.SH ENVIRONMENT\n"));
        QVERIFY2(start >= 0, "the manual has no ENVIRONMENT section");
        // The section runs to the next .SH heading. With none after it, mid with -1 takes the rest
        // of the file.
        const qsizetype end = manual.indexOf(QStringLiteral("\n.SH "), start + 1);
        const QString section = manual.mid(start, end < 0 ? -1 : end - start);
        // An entry is a line holding .B and the variable name alone.
        static const QRegularExpression entry(QStringLiteral(R"(\n\.B ([A-Z_][A-Z0-9_]*)\n)"));
        QSet<QString> inManual;
        for (const QRegularExpressionMatch& m : entry.globalMatch(section))
            inManual << m.captured(1);
        // Set equality: the manual may neither leave out a listed name nor add one the table
        // lacks.
        QCOMPARE(inManual, listedNames());
    }
};

QTEST_MAIN(TestCommandLineHelp)
#include "tst_command_line_help.moc"
