#pragma once
// The won and lost marks of the variant icons: from a player's records in STAT.DAT, whether
// each variant was won at least once, played but never won, or never played.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/slots.h"
#include "records/stat_file.h"

namespace cardvale {

enum class PlayMark { Plain, Won, NotWon, NeverPlayed };

// Won when wins (with the session's wins and the winning streaks) are above 0, played when
// only losses are recorded.
PlayMark MarkOf(const GameStatistics& statistics);
// "_WIN", "_NOWIN", "_NOPLAYED", or empty for the plain icon.
std::string_view MarkSuffix(PlayMark mark);

// The marks of one player over every variant, read in one pass over STAT.DAT. Variants without
// a record are never played; the current player's current variant also counts its session.
class PlayMarks {
  public:
    PlayMarks() = default;
    PlayMarks(const std::filesystem::path& statFile, std::string_view player,
              const SessionSlots& slots);

    PlayMark of(int gameId) const;
    // Reads one variant again after its record changed.
    void refresh(int gameId);
    const std::string& player() const { return player_; }

  private:
    std::filesystem::path statFile_;
    std::string player_;
    const SessionSlots* slots_ = nullptr;
    std::unordered_map<int, PlayMark> marks_;
};

}  // namespace cardvale
