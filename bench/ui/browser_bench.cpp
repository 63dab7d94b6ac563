// Opening the "Open a game" window over the full catalogue, as a player with a long history
// sees it: statistics for every variant, favourites and recent games, the won and lost marks on.
// Each opening builds the window, its view and the preview, and paints it once.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/preferences.h"
#include "platform/settings_file.h"
#include "records/favourites.h"
#include "records/recent_lists.h"
#include "records/stat_file.h"
#include "rules/catalogue.h"
#include "ui/fast_search.h"
#include "ui/game_browser.h"
#include "util/file_helpers.h"

namespace cardvale {
namespace {

const Catalogue& BenchCatalogue() {
    static const Catalogue catalogue =
        LoadCatalogue(std::filesystem::path(CARDVALE_PROGRAM_DIR) / kCatalogueFile).catalogue;
    return catalogue;
}

// A data folder with records of three players over every variant.
class BrowserBench {
  public:
    BrowserBench() {
        folder_ = std::filesystem::temp_directory_path() / "cardvale-browser-bench";
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        ctx.catalogue = &BenchCatalogue();
        ctx.paths.programDir = CARDVALE_PROGRAM_DIR;
        ctx.paths.dataDir = folder_;
        ctx.metrics.screenWidth = 1920;
        ctx.slots.write(slot::PlayerName, 30, "Ann");
        writeRecords();
    }
    ~BrowserBench() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    Context ctx;

  private:
    void writeRecords() {
        std::string stat = "[Version]\r\nVersion=0300\r\n";
        int n = 0;
        for (int id : BenchCatalogue().ids) {
            stat += "[" + StatSectionName(id) + "]\r\n";
            for (const char* player : {"Ann", "Bob", "Cleo"}) {
                StatRecord record;
                record.won = (id + n) % 3;
                record.lost = (id + n) % 5;
                stat += std::string(player) + "=" + FormatStatRecord(record) + "\r\n";
                ++n;
            }
        }
        std::FILE* file = std::fopen((folder_ / "STAT.DAT").c_str(), "wb");
        std::fwrite(stat.data(), 1, stat.size(), file);
        std::fclose(file);
        const auto cfg = folder_ / "Cfg.dat";
        WriteIniSection(cfg, "Users",
                        {{"User001", "Ann"}, {"User002", "Bob"}, {"User003", "Cleo"}});
        WriteIni(cfg, "Preference", "Open_Show_Won_Lost", "Y");
        std::vector<FavoriteEntry> favorites = {{1, kFavoriteFolderId, "Spiders"}};
        for (int id : {18, 76, 77, 83})
            favorites.push_back({2, id, NameById(BenchCatalogue(), {}, id)});
        for (int id : {0, 1, 11, 264})
            favorites.push_back({1, id, NameById(BenchCatalogue(), {}, id)});
        WriteFavorites(cfg, favorites);
        for (int i = 0; i < 20; ++i)
            RememberPlayedGame(cfg, BenchCatalogue().ids[static_cast<std::size_t>(i * 5)]);
    }

    std::filesystem::path folder_;
};

void OpenOnce(Context& ctx) {
    GameBrowser browser(ctx, {});
    browser.show();
    browser.repaint();
    QApplication::processEvents();
    benchmark::DoNotOptimize(browser.chosenGame());
    browser.reject();
}

// The first opening of a run, which also reads the picture library and the preview layouts.
void BM_OpenGameBrowserFirstTime(benchmark::State& state) {
    BrowserBench bench;
    bench.ctx.slots.write(slot::CurrentGame, 4, "18");
    for (auto _ : state) OpenOnce(bench.ctx);
}
BENCHMARK(BM_OpenGameBrowserFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);

// Later openings; the argument is the view the settings remember (0 all games, 1 groups).
void BM_OpenGameBrowser(benchmark::State& state) {
    BrowserBench bench;
    WritePrefInt(bench.ctx, "Preference", "Game_TreeType", static_cast<int>(state.range(0)));
    bench.ctx.slots.write(slot::CurrentGame, 4, "18");
    for (auto _ : state) OpenOnce(bench.ctx);
}
BENCHMARK(BM_OpenGameBrowser)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenFastSearch(benchmark::State& state) {
    BrowserBench bench;
    for (auto _ : state) {
        FastSearchWindow search(bench.ctx, [](int) { return true; });
        search.show();
        search.repaint();
        QApplication::processEvents();
        search.hide();
    }
}
BENCHMARK(BM_OpenFastSearch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cardvale
