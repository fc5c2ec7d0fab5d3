/*
 * Turns the raw command line into option strings, skipping the program's own name, and fills one
 * Services record from the platform name, the program folder and two environment variables.
 */
#include "app/ProgramStart.h"

#include <QGuiApplication>

QStringList optionArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

Services programServices(const QString& programFolder) {
    Services services;
    services.os =
        makeNativeOsServices(programFolder.toStdString(), QGuiApplication::platformName().toStdString());
    services.ui = makeQtUiServices();
    services.web = {qEnvironmentVariable("QH_WEB_SETTINGS"), qEnvironmentVariable("QH_MUSIC_SERVICE_BASE")};
    return services;
}
