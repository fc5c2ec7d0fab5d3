#include "tests/fakes/ProgramStubs.h"

#include "tests/fakes/TestFiles.h"

#include <QFile>

// Space-separated option names; the script puts a blank on each side of the list and matches each
// dash argument as a whole word in it.
const QString wlrRandrOptions = QStringLiteral("--output --mode --custom-mode --on --off --preferred");
const QString swaymsgOptions = QStringLiteral("-p -t -r -q");
const QString kscreenDoctorOptions = QStringLiteral("-j");

namespace {

// hang: "" never, "list" when asked to list, "switch" when asked for anything else.
void writeStub(const QString& folder, const QString& name, const QString& options, const QString& listArgs,
               int listExit, const QString& hang) {
    // Markers are filled in three steps: %1–%3 first, then %4 by the int call, then %5 and %6,
    // because each arg() call replaces the lowest markers left. A refused option still logs the
    // run, since logging comes before the check. The read loop's `|| [ -n "$line" ]` also prints a
    // last line that has no newline. The listing prints .after only when both .switched and .after
    // exist.
    const QString script =
        QStringLiteral("#!/bin/sh\n"
                       "here='%1'\n"
                       "printf '%s' '%2' >> \"$here/log\"\n"
                       "for a in \"$@\"; do printf ' [%s]' \"$a\" >> \"$here/log\"; done\n"
                       "printf '\\n' >> \"$here/log\"\n"
                       "for a in \"$@\"; do\n"
                       "  [ \"$a\" = -- ] && break\n"
                       "  case \"$a\" in -*) case ' %5 ' in *\" $a \"*) ;; *) exit 1 ;; esac ;; esac\n"
                       "done\n"
                       "if [ \"$*\" != '%3' ]; then\n"
                       "  [ '%6' = switch ] && exec /bin/sleep 60\n"
                       "  : > \"$here/%2.switched\"; exit 0\n"
                       "fi\n"
                       "[ '%6' = list ] && exec /bin/sleep 60\n"
                       "listing=\"$here/%2.before\"\n"
                       "if [ -f \"$here/%2.switched\" ] && [ -f \"$here/%2.after\" ]; then "
                       "listing=\"$here/%2.after\"; fi\n"
                       "while IFS= read -r line || [ -n \"$line\" ]; do printf '%s\\n' \"$line\"; done "
                       "< \"$listing\"\n"
                       "exit %4\n")
            .arg(folder, name, listArgs)
            .arg(listExit)
            .arg(options, hang);
    // The stub takes the program's bare name, so a PATH made of this folder alone finds it.
    const QString path = folder + QLatin1Char('/') + name;
    writeTestFile(path, script.toUtf8());
    // Owner execute permission is what lets the shell run the file as a program.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void writeListings(const QString& folder, const QString& name, const QString& before, const QString& after) {
    writeTestFile(folder + QLatin1Char('/') + name + QStringLiteral(".before"), before.toUtf8());
    // With a null `after` no .after file exists, so listings keep printing .before even after a
    // switch; an empty, non-null `after` plants an empty file, so listings after a switch print
    // nothing.
    if (!after.isNull())
        writeTestFile(folder + QLatin1Char('/') + name + QStringLiteral(".after"), after.toUtf8());
}

} // namespace

void installStub(const QString& folder, const QString& name, const QString& options, const QString& listArgs,
                 const QString& before, const QString& after, int listExit) {
    // With no script in the folder, the program is simply absent from PATH.
    if (before.isNull())
        return;
    writeStub(folder, name, options, listArgs, listExit, QString());
    writeListings(folder, name, before, after);
}

void installHangingStub(const QString& folder, const QString& name, const QString& options,
                        const QString& listArgs, const QString& before, bool switchHangs) {
    // The hang mode decides which branch ends in sleeping 60 seconds instead of answering; the
    // list exit code is fixed at 0.
    writeStub(folder, name, options, listArgs, 0,
              switchHangs ? QStringLiteral("switch") : QStringLiteral("list"));
    writeListings(folder, name, before, QString());
}

QString stubLog(const QString& folder) {
    QFile log(folder + QStringLiteral("/log"));
    // If no stub has run, the log file does not exist and the open fails, giving an empty string.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}
