// Quarven itself, ended as soon as its start-up has finished: prints
//
//   ready <wall clock in ns> splash <ms the splash waited>
//
// for scripts/startup-time.sh, which compares it with BareWebView. Arguments are Quarven's.

#include "app/QtProgram.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
    quarven::StartUpWatch watch;
    watch.ready = [](long long splashWaitMs) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("ready %lld splash %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    splashWaitMs);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    };
    return quarven::RunQuarven(argc, argv, watch);
}
