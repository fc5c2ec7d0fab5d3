// Linked into every test program: the environment the tests need, set by the program itself, so each one
// runs alone from any folder without a display and without ctest's environment. A value the caller set wins.
#include <QByteArray>
#include <QtGlobal>

namespace {
void setUnlessGiven(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

void prepareTestEnvironment() {
    // Windows are drawn off screen: no display is needed, and none is ever touched. The build names the
    // toolkit's platform that does that on its system.
    setUnlessGiven("QT_QPA_PLATFORM", QByteArrayLiteral(QH_TEST_PLATFORM));
    // The web engine's sandbox cannot start as root (CI, containers); the tests load only loopback pages.
    setUnlessGiven("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
}
} // namespace

// Runs before main(), so before any QApplication or web engine reads these variables.
Q_CONSTRUCTOR_FUNCTION(prepareTestEnvironment)
