#include "records/customized_removal.h"

#include "core/context.h"
#include "core/game_flow.h"
#include "core/preferences.h"
#include "platform/settings_file.h"
#include "records/clearing.h"
#include "records/favourites.h"
#include "records/hiscores.h"
#include "records/recent_lists.h"
#include "records/record_files.h"
#include "rules/custom_games.h"
#include "util/text.h"

namespace cardvale {

std::string DeletePlayedGameQuestion(const std::string& name) {
    return "You are now playing " + name +
           ".\rAre you sure you want to delete this game?\rNote: the statistics for this game "
           "will also be deleted.";
}

std::string DeleteCustomizedGameQuestion(const std::string& name) {
    return "Are you sure you want to delete this customized game\r" + name +
           "?\rNote: the statistics for this game will also be deleted.";
}

bool DeleteCustomizedGame(Context& ctx, int gameId) {
    if (gameId < kFirstCustomId) return false;
    // Step 1. The question, and the game in progress of that variant ends first.
    const std::string name = CustomNameById(ctx.paths.dataDir, gameId);
    const bool playing = ctx.slots.readNumber(slot::CurrentGame, 4, -1) == gameId;
    const std::string question =
        playing ? DeletePlayedGameQuestion(name) : DeleteCustomizedGameQuestion(name);
    if (ctx.host->ask(question, true) != Answer::Yes) return false;
    if (playing) CloseGame(ctx);
    // Step 2. The record.
    const std::string problem = DeleteCustomGameRecord(ctx.paths.dataDir, gameId);
    if (!problem.empty()) ctx.host->showInfo(problem);
    // Step 3. The favourites and the variant's autoplay switch.
    const std::filesystem::path settings = PreferencesFile(ctx);
    if (!settings.empty()) {
        std::vector<FavoriteEntry> favorites = ReadFavorites(settings);
        if (RemoveFavoritesOf(favorites, gameId)) WriteFavorites(settings, favorites, ctx.host);
        DeleteIniKey(settings, "Autoplay", "Cust_" + ZeroPadInt(gameId, 4), ctx.host);
    }
    // Step 4. Statistics of all players, the hi-scores of the scoring in use, the session
    // counters and the recent games.
    const std::filesystem::path& folder = ctx.paths.dataDir;
    if (!folder.empty()) {
        ClearStatistics(folder, ClearScope{gameId, ""}, ctx.slots.read(slot::PlayerName, 30),
                        ctx.random, ctx.host);
        const std::filesystem::path hiScores = RecordPath(folder, record_file::kHiScores);
        if (std::filesystem::exists(hiScores))
            ClearHiScoreTable(hiScores, gameId, ctx.slots.read(slot::ScoringMode, 2), ctx.host);
    }
    ctx.slots.resetSessionCounters();
    if (!settings.empty()) ForgetPlayedGame(settings, gameId, ctx.host);
    return true;
}

}  // namespace cardvale
