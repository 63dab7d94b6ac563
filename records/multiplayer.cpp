#include "records/multiplayer.h"

#include <algorithm>
#include <vector>

#include "platform/settings_file.h"
#include "util/text.h"

namespace cardvale {

namespace {

constexpr std::string_view kSection = "Multi_Player_Mode";

std::vector<std::string> SettingKeys() {
    std::vector<std::string> keys = {"Player_1", "Player_2", "Player_3", "Same_Game_Num",
                                     "Num_Players"};
    for (int n = 1; n <= 3; ++n) {
        const std::string index = std::to_string(n);
        for (const char* name : {"Stat_Score_", "Stat_Played_", "Stat_Won_", "Stat_Time_"})
            keys.push_back(name + index);
    }
    return keys;
}

long long Number(const std::string& text) {
    return ParseInt(Trim(text), 0);
}

}  // namespace

MultiPlayerSettings ReadMultiPlayerSettings(const std::filesystem::path& settingsFile) {
    const std::vector<IniEntry> entries = ReadIniSection(settingsFile, kSection);
    std::vector<std::string> values;
    for (const std::string& key : SettingKeys()) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [&](const IniEntry& e) {
            return EqualsNoCase(e.key, key);
        });
        values.push_back(entry == entries.end() ? "" : entry->value);
    }
    MultiPlayerSettings s;
    for (std::size_t i = 0; i < 3; ++i) s.players[i] = TrimTrailing(values[i]);
    s.sameGameNumber = TrimTrailing(values[3]) == "Y";
    s.numPlayers = Number(values[4]) == 3 ? 3 : 2;
    for (std::size_t n = 0; n < 3; ++n) {
        const std::size_t at = 5 + 4 * n;
        s.totals[n] = MultiPlayerTotals{Number(values[at]), Number(values[at + 1]),
                                        Number(values[at + 2]), Number(values[at + 3])};
    }
    return s;
}

FileStatus WriteMultiPlayerSettings(const std::filesystem::path& settingsFile,
                                    const MultiPlayerSettings& s, MessageSink* sink) {
    std::vector<std::string> values = {s.players[0], s.players[1], s.players[2],
                                       s.sameGameNumber ? "Y" : "N", std::to_string(s.numPlayers)};
    for (const MultiPlayerTotals& t : s.totals) {
        for (long long number : {t.score, t.played, t.won, t.seconds})
            values.push_back(std::to_string(number));
    }
    const std::vector<std::string> keys = SettingKeys();
    std::vector<IniEntry> entries;
    for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], values[i]});
    return WriteIniSection(settingsFile, kSection, entries, sink) ? FileStatus::Ok
                                                                  : FileStatus::WriteFailed;
}

std::string CheckMultiPlayerChoice(int numPlayers, const std::array<std::string, 3>& players) {
    const int count = numPlayers == 3 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        if (Trim(players[static_cast<std::size_t>(i)]).empty())
            return count == 3 ? "Select three Players." : "Select two Players.";
    }
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (TrimTrailing(players[static_cast<std::size_t>(i)]) ==
                TrimTrailing(players[static_cast<std::size_t>(j)]))
                return "All the selected Players must be different.";
        }
    }
    return "";
}

FileStatus StartMultiPlayer(const std::filesystem::path& settingsFile, int numPlayers,
                            const std::array<std::string, 3>& players, bool sameGameNumber,
                            MainGame& game, MessageSink* sink) {
    MultiPlayerSettings s;
    s.numPlayers = numPlayers == 3 ? 3 : 2;
    for (std::size_t i = 0; i < 3; ++i)
        s.players[i] = static_cast<int>(i) < s.numPlayers ? TrimTrailing(players[i]) : "";
    s.sameGameNumber = sameGameNumber;
    game.set(gs::MultiPlayerTurn, 1);
    return WriteMultiPlayerSettings(settingsFile, s, sink);
}

void QuitMultiPlayer(MainGame& game) {
    game.set(gs::MultiPlayerTurn, 0);
}

std::optional<Turn> NextTurnPlayer(const MultiPlayerSettings& settings, MainGame& game) {
    const int state = game.get(gs::MultiPlayerTurn);
    if (state < 1 || state > 3) return std::nullopt;
    int next = 1;
    if (state == 1) next = 2;
    if (state == 2) next = settings.players[2].empty() ? 1 : 3;
    game.set(gs::MultiPlayerTurn, next);
    // The first player of a round draws the deal that the others replay.
    const bool firstOfRound = state == 1;
    return Turn{settings.players[static_cast<std::size_t>(state - 1)],
                !settings.sameGameNumber || firstOfRound};
}

int MultiPlayerIndex(const MultiPlayerSettings& settings, std::string_view player) {
    const std::string wanted = TrimTrailing(player);
    for (std::size_t i = 0; i < settings.players.size(); ++i)
        if (!wanted.empty() && settings.players[i] == wanted) return static_cast<int>(i);
    return -1;
}

bool RecordMultiPlayerGame(MultiPlayerSettings& settings, std::string_view player, bool won,
                           long long score, long long seconds) {
    const int index = MultiPlayerIndex(settings, player);
    if (index < 0) return false;
    MultiPlayerTotals& t = settings.totals[static_cast<std::size_t>(index)];
    t.score += score;
    t.played += 1;
    t.won += won ? 1 : 0;
    t.seconds += seconds;
    return true;
}

std::optional<MultiPlayerTotals> ReadMultiPlayerTotals(const MultiPlayerSettings& settings,
                                                       std::string_view player) {
    const int index = MultiPlayerIndex(settings, player);
    if (index < 0) return std::nullopt;
    return settings.totals[static_cast<std::size_t>(index)];
}

void ResetMultiPlayerTotals(MultiPlayerSettings& settings) {
    settings.totals = {};
}

}  // namespace cardvale
