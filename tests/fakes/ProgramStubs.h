#pragma once

#include <QString>

// Recording stand-ins of the compositors' configuration programs (wlr-randr, swaymsg, kscreen-doctor), each a
// shell script in a folder that a test makes all of PATH, so no real compositor can be reached. Every stub
// logs its arguments to <folder>/log, one line per run: "name [arg] [arg]". Shell built-ins only.

// The options of the programs (wlr-randr 0.2.0, swaymsg of sway 1.7, kscreen-doctor) that a caller could use.
extern const QString wlrRandrOptions;
extern const QString swaymsgOptions;
extern const QString kscreenDoctorOptions;

// A program that, like the real one, refuses an option it does not know (GNU getopt reads options anywhere
// before "--"); asked with listArgs it prints `before`, or `after` once it was asked for anything else (a
// switch, which it answers with 0), and ends with listExit. A null `after` lists `before` again. Nothing is
// installed for a null `before`.
void installStub(const QString& folder, const QString& name, const QString& options, const QString& listArgs,
                 const QString& before, const QString& after = QString(), int listExit = 0);
// A program that logs its arguments and then never ends: asked to list with listArgs, or, where switchHangs,
// asked for a switch; otherwise it answers as installStub's would.
void installHangingStub(const QString& folder, const QString& name, const QString& options,
                        const QString& listArgs, const QString& before, bool switchHangs);
// The stubs' log so far; empty when none ran.
QString stubLog(const QString& folder);
