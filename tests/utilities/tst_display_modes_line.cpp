#include "tests/fakes/FakeDisplayModes.h"
#include "utilities/resolution/DisplayModesLine.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Stands for a compositor's program: each call waits until the test lets one through, and the calls note
// their order and how many ran at the same time.
class GatedDisplayModes : public DisplayModes {
public:
    QSemaphore gate;
    bool answers = true;
    std::atomic<int> running{0};
    std::atomic<int> mostAtOnce{0};
    std::atomic<int> ended{0};
    std::atomic<int> sizesAsked{0};

    std::vector<std::string> order() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return order_;
    }

    bool asksOtherPrograms() const override { return true; }
    bool read() override {
        pass("read");
        return answers;
    }
    DisplayChangeResult change(const DisplayModeRequest& request, uint32_t) override {
        pass("change " + std::to_string(request.dmPelsWidth));
        return {};
    }
    bool currentSize(int& width, int& height) override {
        ++sizesAsked;
        width = 2560;
        height = 1440;
        return true;
    }

private:
    void pass(const std::string& call) {
        const int now = ++running;
        for (int most = mostAtOnce; now > most && !mostAtOnce.compare_exchange_weak(most, now);) {
        }
        gate.acquire();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            order_.push_back(call);
        }
        --running;
        ++ended;
    }

    std::mutex mutex_;
    std::vector<std::string> order_;
};

// A line, the window its answers are for, and the readings that came.
struct Opening {
    DisplayModesLine line;
    QObject window;
    std::vector<DisplayReading> readings;

    void read(std::shared_ptr<DisplayModes> display, std::chrono::milliseconds deadline = 10s) {
        line.read(std::move(display), deadline, &window,
                  [this](const DisplayReading& reading) { readings.push_back(reading); });
    }
};

DisplayModeRequest sized(uint32_t width) {
    DisplayModeRequest request;
    request.dmFields = display::DM_PELSWIDTH;
    request.dmPelsWidth = width;
    return request;
}

} // namespace

// The switcher's line to the display service: a service that asks another program is asked off the
// caller's thread, one call at a time, with its answers handed back through the event loop; one that answers
// at once is asked at once.
class TestDisplayModesLine : public QObject {
    Q_OBJECT

private slots:
    void aServiceThatAnswersAtOnceIsAskedAtOnce() {
        const auto display = std::make_shared<FakeDisplayModes>();
        Opening opening;
        opening.read(display);
        QCOMPARE(opening.readings.size(), size_t(1));
        const DisplayReading& reading = opening.readings[0];
        QVERIFY(reading.answered);
        QCOMPARE(reading.size, QSize(1280, 1024));
        QVERIFY(reading.modeKnown);
        QCOMPARE(reading.mode.refreshMilliHz, 59950u);
        std::optional<DisplayChangeResult> result;
        opening.line.change(display, sized(800), 0, &opening.window,
                            [&](const DisplayChangeResult& r) { result = r; });
        QVERIFY(result);
        QCOMPARE(display->calls.size(), size_t(1));
    }

    void aReadingComesBackThroughTheEventLoop() {
        const auto display = std::make_shared<GatedDisplayModes>();
        Opening opening;
        opening.read(display);
        QTRY_COMPARE(display->running.load(), 1); // asked, and waiting for its program
        QTest::qWait(50);
        QVERIFY(opening.readings.empty());
        display->gate.release();
        QTRY_COMPARE(opening.readings.size(), size_t(1));
        QVERIFY(opening.readings[0].answered);
        QCOMPARE(opening.readings[0].size, QSize(2560, 1440));
        QVERIFY(opening.readings[0].modeKnown);
    }

    // The desktop's program failed: nothing else is asked of it, and the reading says so.
    void aDesktopThatDidNotAnswer() {
        const auto display = std::make_shared<GatedDisplayModes>();
        display->answers = false;
        display->gate.release();
        Opening opening;
        opening.read(display);
        QTRY_COMPARE(opening.readings.size(), size_t(1));
        QVERIFY(!opening.readings[0].answered);
        QVERIFY(!opening.readings[0].size.isValid());
        QCOMPARE(display->sizesAsked.load(), 0);
    }

    // One deadline for the whole reading: after it the reading counts as unanswered, once, and the late one
    // is dropped.
    void theDeadlineGivesUp() {
        const auto display = std::make_shared<GatedDisplayModes>();
        Opening opening;
        opening.read(display, 100ms);
        QTRY_COMPARE(opening.readings.size(), size_t(1));
        QVERIFY(!opening.readings[0].answered);
        display->gate.release();
        QTRY_COMPARE(display->ended.load(), 1);
        QTest::qWait(100);
        QCOMPARE(opening.readings.size(), size_t(1));
    }

    void callsRunOneAtATimeInOrder() {
        const auto display = std::make_shared<GatedDisplayModes>();
        DisplayModesLine line;
        QObject context;
        std::vector<std::string> answers;
        line.read(display, 10s, &context, [&](const DisplayReading&) { answers.push_back("read"); });
        for (const uint32_t width : {800u, 1024u})
            line.change(display, sized(width), 0, &context, [&answers, width](const DisplayChangeResult&) {
                answers.push_back("change " + std::to_string(width));
            });
        display->gate.release(3);
        QTRY_COMPARE(answers.size(), size_t(3));
        const std::vector<std::string> expected{"read", "change 800", "change 1024"};
        QCOMPARE(answers, expected);
        QCOMPARE(display->order(), expected);
        QCOMPARE(display->mostAtOnce.load(), 1);
    }

    // The window went while its program was asked: the call comes to its end, and nobody is told.
    void anAnswerForAGoneContextIsDropped() {
        const auto display = std::make_shared<GatedDisplayModes>();
        DisplayModesLine line;
        auto* context = new QObject;
        int told = 0;
        line.change(display, sized(800), 0, context, [&](const DisplayChangeResult&) { ++told; });
        line.read(display, 50ms, context, [&](const DisplayReading&) { ++told; });
        delete context;
        display->gate.release(2);
        QTRY_COMPARE(display->ended.load(), 2);
        QTest::qWait(100);
        QCOMPARE(told, 0);
    }

    void withoutAServiceNothingIsKnown() {
        Opening opening;
        opening.read(nullptr);
        QCOMPARE(opening.readings.size(), size_t(1));
        QVERIFY(opening.readings[0].answered);
        QVERIFY(!opening.readings[0].size.isValid());
        QVERIFY(!opening.readings[0].modeKnown);
    }
};

QTEST_GUILESS_MAIN(TestDisplayModesLine)
#include "tst_display_modes_line.moc"
