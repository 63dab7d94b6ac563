// Start-up of the window: from constructing the main window, through the main initialisation
// (picture library, preferences, catalogue, card pictures), showing it and its first
// activation (the first deal), until the table has been painted once. Each run starts on a
// fresh data folder, as a first start does; the deal is drawn without its animation, whose
// length is a matter of taste rather than of speed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/slots.h"
#include "platform/settings_file.h"
#include "ui/main_window.h"
#include "ui/table_view.h"
#include "ui/window_host.h"

namespace cardvale {
namespace {

// Notes when the table is first painted with a game on it. The engine pauses before autoplay
// plays what a deal offers; the table is already shown then, so the clock stops at the paint.
class PaintWatch : public QObject {
  public:
    PaintWatch(const Context& ctx, const QElapsedTimer& clock) : ctx_(ctx), clock_(clock) {}
    bool painted() const { return nanoseconds_ >= 0; }
    qint64 nanoseconds() const { return nanoseconds_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted() && ctx_.slots.flag(flag::GameInProgress))
            nanoseconds_ = clock_.nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }

  private:
    const Context& ctx_;
    const QElapsedTimer& clock_;
    qint64 nanoseconds_ = -1;
};

void BM_StartUpToFirstPaintedTable(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir data;
        const std::filesystem::path dataDir = std::filesystem::path(data.path().toStdString()) / "";
        const auto cfg = dataDir / "Cfg.dat";
        WriteIni(cfg, "Preference", "Deal_Animation", "N");
        WriteIni(cfg, "Preference", "Sounds_Enabled", "N");

        QElapsedTimer clock;
        clock.start();
        {
            MainWindow window;
            window.context().paths.programDir = CARDVALE_PROGRAM_DIR;
            window.context().paths.dataDir = dataDir;
            window.context().paths.documentsDir = dataDir;
            // A small screen's card-size advice would wait for a click.
            window.host().setMessageSink([](std::string_view) {});
            if (!window.initialise().isEmpty()) {
                state.SkipWithError("the program files are missing");
                return;
            }
            PaintWatch watch(window.context(), clock);
            window.tableView()->installEventFilter(&watch);
            window.resize(1280, 800);
            window.show();
            window.firstActivation();
            while (!watch.painted() && clock.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (!watch.painted()) {
                state.SkipWithError("the table was never painted");
                return;
            }
            state.SetIterationTime(static_cast<double>(watch.nanoseconds()) / 1e9);
            window.tableView()->removeEventFilter(&watch);
            window.timer().stop();
        }
    }
}
BENCHMARK(BM_StartUpToFirstPaintedTable)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace cardvale
