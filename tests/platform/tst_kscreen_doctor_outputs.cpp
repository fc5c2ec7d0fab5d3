/*
 * Checks that parseKscreenDoctorOutputs turns kscreen-doctor's JSON into WaylandOutput entries and
 * that primaryOutput picks the primary one. Each row compares two things: the parsed list, written
 * as text by describe, and the chosen output's name. Input that is not JSON, is cut short or has
 * the wrong shape must yield an empty list and no primary.
 */
#include "platform/linux/KscreenDoctorOutputs.h"
#include "tests/fakes/TestPaths.h"
#include "tests/platform/OutputText.h"

#include <QFile>
#include <QTest>

namespace {

// Reads a file from the source tree's fixtures folder and gives an empty string when it cannot be
// opened, which parse_data checks before using it.
QString fixture(const QString& name) {
    QFile file(sourceFolder() + QStringLiteral("/tests/platform/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An older Plasma's layout: the primary output flagged, ids as numbers, and a name kscreen-doctor cannot take
// (it splits its argument at dots).
const char* olderPlasmaVirtual = R"JSON({"outputs": [{"connected": true, "currentModeId": 0, "enabled": true,
 "id": 4, "modes": [{"id": 0, "name": "1280x800", "refreshRate": 59.81, "size": {"height": 800, "width": 1280}},
 {"id": 1, "name": "1024x768", "refreshRate": 60.0, "size": {"height": 768, "width": 1024}}],
 "name": "Virtual.1", "pos": {"x": 0, "y": 0}, "preferredModes": [0], "primary": true}]})JSON";

} // namespace

class TestKscreenDoctorOutputs : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("outputs");
        QTest::addColumn<QString>("primary");
        const QString laptopAndMonitor = fixture(QStringLiteral("kscreen-doctor-laptop-and-monitor.json"));
        QVERIFY(!laptopAndMonitor.isEmpty());
        // clang-format off
        QTest::newRow("Plasma 5.27, laptop, monitor ranked first, one unplugged") << laptopAndMonitor
            << "eDP-1 on 0,0 2560x1600@165004+=2560x1600@165 [2560x1600@165004+=2560x1600@165 "
               "2560x1600@60003=2560x1600@60 1920x1200@165004=1920x1200@165 1920x1200@59950=1920x1200@60 "
               "1024x768@59920=1024x768@60 800x600@59860=800x600@60]\n"
               "DP-1 on primary 1280,0 2560x1440@143973=2560x1440@144 [2560x1440@143973=2560x1440@144 "
               "2560x1440@59951+=2560x1440@60 1920x1080@60000=8 1920x1080@59940=9 1920x1080@50000=1920x1080@50 "
               "1024x768@60004=1024x768@60 800x600@60317=800x600@60 800x600@56250=800x600@56 "
               "640x480@59940=640x480@60]\n"
               "HDMI-A-1 off 0,0 - [1920x1080@60000+=1920x1080@60 1280x720@60000=1280x720@60]"
            << "DP-1";
        // Virtual.1 holds a dot, so the output appears under its id 4 and primary names it 4 too.
        // Its refreshRate 59.81 is listed as 59810 and shown rounded to 60.
        QTest::newRow("older Plasma, a name with a dot") << olderPlasmaVirtual
            << "4 on primary 0,0 1280x800@59810+=1280x800@60 [1280x800@59810+=1280x800@60 "
               "1024x768@60000=1024x768@60]" << "4";
        QTest::newRow("not KDE: an error, no JSON") << "kscreen-doctor: no backend available\n" << "" << "";
        // Half the fixture is unterminated JSON, so nothing is kept, not even the outputs read
        // before the cut.
        QTest::newRow("cut short") << laptopAndMonitor.left(laptopAndMonitor.size() / 2) << "" << "";
        QTest::newRow("no outputs") << "{\"features\": 0}" << "" << "";
        QTest::newRow("outputs of another shape") << "{\"outputs\": {\"name\": \"DP-1\"}}" << "" << "";
        // A name that is a number falls back to the id 2, and an enabled that is not a boolean
        // reads as off. Modes that are not an array give an empty list, and no output counts as
        // primary.
        QTest::newRow("fields of other types") << "{\"outputs\": [{\"name\": 7, \"id\": 2, \"enabled\": \"yes\", "
               "\"modes\": {\"id\": 1}}]}" << "2 off 0,0 - []" << "";
        // clang-format on
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(QString, outputs);
        QFETCH(QString, primary);
        const std::vector<WaylandOutput> parsed = parseKscreenDoctorOutputs(text.toStdString());
        QCOMPARE(describe(parsed), outputs);
        // Null when no output is chosen, as the rows with an empty primary expect.
        const WaylandOutput* chosen = primaryOutput(parsed);
        QCOMPARE(chosen ? QString::fromStdString(chosen->name) : QString(), primary);
    }
};

QTEST_GUILESS_MAIN(TestKscreenDoctorOutputs)
#include "tst_kscreen_doctor_outputs.moc"
