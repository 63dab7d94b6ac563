#include "records/play_marks.h"

#include "records/record_files.h"
#include "util/text.h"

namespace cardvale {
namespace {

// The current player's current variant: its session counters count too.
bool IsCurrentGame(const SessionSlots* slots, std::string_view player, int gameId) {
    if (!slots) return false;
    return slots->readNumber(slot::CurrentGame, 4, -1) == gameId &&
           TrimLeading(slots->read(slot::PlayerName, 30)) == TrimLeading(player);
}

}  // namespace

PlayMark MarkOf(const GameStatistics& s) {
    const StatRecord& r = s.record;
    if (r.won + s.sessionWon + r.winStreak + r.longestWinStreak > 0) return PlayMark::Won;
    if (r.lost + s.sessionLost + r.lossStreak + r.longestLossStreak > 0) return PlayMark::NotWon;
    return PlayMark::NeverPlayed;
}

std::string_view MarkSuffix(PlayMark mark) {
    switch (mark) {
        case PlayMark::Won:
            return "_WIN";
        case PlayMark::NotWon:
            return "_NOWIN";
        case PlayMark::NeverPlayed:
            return "_NOPLAYED";
        case PlayMark::Plain:
            break;
    }
    return {};
}

PlayMarks::PlayMarks(const std::filesystem::path& statFile, std::string_view player,
                     const SessionSlots& slots)
    : statFile_(statFile), player_(TrimTrailing(player)), slots_(&slots) {
    const auto contents = ReadWholeFile(statFile_);
    if (!contents) return;
    // One pass over the file: the sections are the variants, the keys the players.
    const std::string key = player_ + "=";
    int gameId = -1;
    for (std::string_view line : SplitLines(*contents)) {
        if (!line.empty() && line.front() == '[') {
            const auto close = line.find(']');
            const std::string_view name =
                line.substr(1, close == std::string_view::npos ? 0 : close - 1);
            gameId = IsAllDigits(name) && !name.empty() ? static_cast<int>(ParseInt(name, -1)) : -1;
        } else if (gameId >= 0 && line.starts_with(key)) {
            GameStatistics statistics;
            statistics.record = ParseStatRecord(line.substr(key.size()));
            marks_.try_emplace(gameId, MarkOf(statistics));
        }
    }
}

PlayMark PlayMarks::of(int gameId) const {
    if (IsCurrentGame(slots_, player_, gameId)) {
        const SessionSlots& slots = *slots_;
        GameStatistics session;
        session.sessionWon = slots.readNumber(slot::SessionWon, 4);
        session.sessionLost = slots.readNumber(slot::SessionLost, 4);
        const PlayMark fromSession = MarkOf(session);
        const auto it = marks_.find(gameId);
        const PlayMark stored = it == marks_.end() ? PlayMark::NeverPlayed : it->second;
        if (stored == PlayMark::Won || fromSession == PlayMark::Won) return PlayMark::Won;
        if (stored == PlayMark::NotWon || fromSession == PlayMark::NotWon) return PlayMark::NotWon;
        return PlayMark::NeverPlayed;
    }
    const auto it = marks_.find(gameId);
    return it == marks_.end() ? PlayMark::NeverPlayed : it->second;
}

void PlayMarks::refresh(int gameId) {
    if (!slots_) return;
    SessionSlots quiet;
    const GameStatistics statistics = ReadGameStatistics(statFile_, gameId, player_, quiet);
    marks_[gameId] = MarkOf(statistics);
}

}  // namespace cardvale
