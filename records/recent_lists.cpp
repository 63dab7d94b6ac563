#include "records/recent_lists.h"

#include <algorithm>
#include <set>

#include "core/context.h"
#include "core/deal.h"
#include "core/preferences.h"
#include "platform/settings_file.h"
#include "records/stat_log.h"
#include "util/text.h"

namespace cardvale {
namespace {

constexpr std::size_t kPreviousGamesShown = 100;

std::string RecentId(int gameId) {
    return ZeroPadInt(gameId, 4);
}

PlayedDeal DealOf(const LogEntry& entry) {
    return {Trim(entry.gameNumber),
            entry.gameId,
            entry.variantName,
            entry.won,
            entry.date,
            entry.player};
}

}  // namespace

std::string RecentKey(int position) {
    return "Game0" + ZeroPadInt(position + 1, 2);
}

std::vector<std::string> ReadRecentList(const std::filesystem::path& settingsFile,
                                        std::string_view section) {
    const std::vector<IniEntry> entries = ReadIniSection(settingsFile, section);
    std::vector<std::string> values(kRecentListLength);
    for (int i = 0; i < kRecentListLength; ++i) {
        const std::string key = RecentKey(i);
        for (const IniEntry& entry : entries) {
            if (EqualsNoCase(entry.key, key)) {
                values[static_cast<std::size_t>(i)] = Trim(entry.value);
                break;
            }
        }
    }
    return values;
}

bool WriteRecentList(const std::filesystem::path& settingsFile, std::string_view section,
                     const std::vector<std::string>& values, MessageSink* sink) {
    std::vector<IniEntry> entries;
    for (int i = 0; i < kRecentListLength; ++i) {
        const auto at = static_cast<std::size_t>(i);
        entries.push_back({RecentKey(i), at < values.size() ? values[at] : std::string()});
    }
    return WriteIniSection(settingsFile, section, entries, sink);
}

std::vector<int> ReadLastPlayed(const std::filesystem::path& settingsFile) {
    std::vector<int> ids;
    for (const std::string& value : ReadRecentList(settingsFile, kLastPlayedSection)) {
        const long long id = ParseInt(value, -1);
        if (id >= 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(static_cast<int>(id));
    }
    return ids;
}

bool RememberPlayedGame(const std::filesystem::path& settingsFile, int gameId, MessageSink* sink) {
    std::vector<std::string> values = ReadRecentList(settingsFile, kLastPlayedSection);
    for (const std::string& value : values)
        if (!value.empty() && ParseInt(value, -1) == gameId) return false;
    values.insert(values.begin(), RecentId(gameId));
    values.resize(kRecentListLength);
    return WriteRecentList(settingsFile, kLastPlayedSection, values, sink);
}

bool ForgetPlayedGame(const std::filesystem::path& settingsFile, int gameId, MessageSink* sink) {
    std::vector<std::string> values = ReadRecentList(settingsFile, kLastPlayedSection);
    const auto removed = std::erase_if(values, [gameId](const std::string& value) {
        return !value.empty() && ParseInt(value, -1) == gameId;
    });
    if (removed == 0) return false;
    values.resize(kRecentListLength);
    return WriteRecentList(settingsFile, kLastPlayedSection, values, sink);
}

std::vector<std::string> ReadGameNumbers(const std::filesystem::path& settingsFile) {
    std::vector<std::string> numbers;
    for (std::string& value : ReadRecentList(settingsFile, kGameNumbersSection))
        if (!value.empty()) numbers.push_back(std::move(value));
    return numbers;
}

bool RememberGameNumber(const std::filesystem::path& settingsFile, std::string_view number,
                        MessageSink* sink) {
    const std::string wanted = Trim(number);
    if (wanted.empty()) return false;
    std::vector<std::string> values = ReadRecentList(settingsFile, kGameNumbersSection);
    if (values.front() == wanted) return false;
    std::erase(values, wanted);
    values.insert(values.begin(), wanted);
    values.resize(kRecentListLength);
    return WriteRecentList(settingsFile, kGameNumbersSection, values, sink);
}

std::vector<PlayedDeal> PreviousGames(const std::filesystem::path& logFile) {
    std::vector<PlayedDeal> games;
    ForEachLogLine(logFile, [&games](std::string_view line) {
        if (const auto entry = ParseLogLine(line)) games.push_back(DealOf(*entry));
    });
    if (games.size() > kPreviousGamesShown)
        games.erase(games.begin(), games.end() - kPreviousGamesShown);
    std::reverse(games.begin(), games.end());
    return games;
}

std::vector<PlayedDeal> LostDeals(const std::filesystem::path& logFile, int gameId) {
    std::vector<PlayedDeal> games;
    std::set<std::string> won;
    ForEachLogLine(logFile, [&](std::string_view line) {
        const auto entry = ParseLogLine(line);
        if (!entry || entry->gameId != gameId) return;
        PlayedDeal deal = DealOf(*entry);
        if (deal.gameNumber.empty()) return;
        if (deal.won) won.insert(deal.gameNumber);
        games.push_back(std::move(deal));
    });
    std::reverse(games.begin(), games.end());
    std::set<std::string> listed;
    std::erase_if(games, [&](const PlayedDeal& deal) {
        return won.contains(deal.gameNumber) || !listed.insert(deal.gameNumber).second;
    });
    return games;
}

std::optional<std::string> NormalizeGameNumber(std::string_view text) {
    const std::string number = Trim(text);
    if (number.empty() || !IsAllDigits(number) ||
        number.size() > static_cast<std::size_t>(kGameNumberDigits))
        return std::nullopt;
    return RepeatChar('0', kGameNumberDigits - static_cast<int>(number.size())) + number;
}

void RememberDeal(Context& ctx) {
    const std::filesystem::path file = PreferencesFile(ctx);
    if (file.empty()) return;
    const long long id = ctx.slots.readNumber(slot::CurrentGame, 4, -1);
    if (id < 0) return;
    RememberGameNumber(file, ctx.slots.read(slot::GameNumber, kGameNumberWidth), ctx.host);
    if (RememberPlayedGame(file, static_cast<int>(id), ctx.host))
        ctx.host->dealRemembered(static_cast<int>(id));
}

}  // namespace cardvale
