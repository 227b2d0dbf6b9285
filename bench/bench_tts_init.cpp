// Prints how long TtsService::init takes with the platform's speech engine and the longest time
// the calling (interface) thread was kept from its event loop meanwhile.
#include "core/services/tts_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <cstdio>

// Once the event loop runs, a 1 ms timer samples the clock while a coroutine awaits init, so a
// blocked thread shows up as a wide space between two samples. The exit status is 0 when init
// finishes first and 1 when the 20 s limit does.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longestGap = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // Ticks at 5 ms and then 48 ms give a gap of 43 ms.
        longestGap = std::max(longestGap, now - last);
        last = now;
    });

    auto *tts = new TtsService;
    QTimer::singleShot(0, [&] {
        clock.start();
        watch.start();
        // The pointers are parameters because the coroutine frame copies those; captures would die
        // with this temporary lambda while the coroutine is still suspended.
        [](TtsService *service, QElapsedTimer *c, qint64 *gap) -> QCoro::Task<> {
            auto pending = service->init();
            co_await std::move(pending);
            std::printf(
                "TtsService.init ready after %lld ms; longest UI-thread gap %lld ms; langEn %s, langNat %s\n",
                static_cast<long long>(c->elapsed()), static_cast<long long>(*gap),
                qPrintable(service->langEn()), qPrintable(service->langNat()));
            QCoreApplication::quit();
        }(tts, &clock, &longestGap);
    });
    QTimer::singleShot(20000, &app, [] {
        std::printf("TtsService.init did not finish within 20 s\n");
        QCoreApplication::exit(1);
    });
    const int rc = app.exec();
    delete tts;
    return rc;
}
