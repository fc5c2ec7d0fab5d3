// The password generator on a password of 1,000,000 characters from the full pool, against the same amount
// of kernel randomness read from /dev/urandom and base64-encoded, in the same run, interleaved.
// Usage: bench_password [rounds]   (default 15)
#include "bench/RatioReport.h"
#include "platform/linux/LinuxBackends.h"
#include "utilities/password/CharacterSets.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int passwordLength = 1000000;

template <class Work> double elapsedMs(Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const std::shared_ptr<RandomSource> random = makeLinuxRandomSource();
    const QString pool = buildPool(CharacterSets::make(), {true, true, true, true});
    RatioReport report("password of 1,000,000 characters, full pool");
    for (int round = 0; round < rounds; ++round) {
        const double generator = elapsedMs([&] {
            if (!generatePassword(pool, passwordLength, *random))
                std::printf("the random source failed\n");
        });
        const double urandom = elapsedMs([] {
            QFile source(QStringLiteral("/dev/urandom"));
            if (source.open(QIODevice::ReadOnly))
                (void)source.read(passwordLength).toBase64();
        });
        report.add(generator, urandom);
    }
    report.print("generator", "urandom read + base64", "ms", 3);
    return 0;
}
