#pragma once
// The rules texts of "solr.dat" beside the program: lines key "=" value, key and value each
// scrambled from their own first character (rules/scramble.h), the "=" plain. A key is the
// 4-digit GameId, a pile letter ("F", "T", "R", "S", "W") and "000", a 3-digit pile number, or
// "D" and a 2-digit number. All lines of one variant are consecutive.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_object.h"

namespace cardvale {

inline constexpr std::string_view kRulesTextFile = "solr.dat";

// Keeps the block of lines of variant id in game.rulesText, as stored; the file is read only up
// to the end of that block. Without the file the list stays empty.
void LoadRulesText(const std::filesystem::path& programDir, int id, MainGame& game);
// The value of the first kept line with this (plain) key, unscrambled; empty when none.
std::string RulesText(const MainGame& game, std::string_view key);

// Builds "solr.dat" for the catalogue compiler: the lines grouped by variant in ascending id,
// in the order they were added within a variant, CR LF line ends.
class SolrWriter {
  public:
    // Refuses (with the reason) an id outside 0..9999, a suffix that is not a pile letter and
    // three digits or "D" and two digits, a key already added, and a value with characters
    // other than printable ASCII. Empty on success.
    [[nodiscard]] std::string add(int id, std::string_view suffix, std::string_view value);
    std::string contents() const;
    // Empty on success, else the message for the user.
    [[nodiscard]] std::string save(const std::filesystem::path& file) const;

  private:
    struct Entry {
        int id;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace cardvale
