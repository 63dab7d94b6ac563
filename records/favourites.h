#pragma once
// The player's favourite variants, kept in the settings file (section "Favorite Games") as a
// flat list in tree order: keys "Game0000", "Game0001", ... without gaps, each value a level
// ("01" top level, "02" inside the folder opened by the last top-level folder), the GameId in 4
// characters (folders "-011") and the name. The menu, the browser tree, the fast search and the
// random game all read this list.

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "rules/catalogue.h"
#include "util/message_sink.h"

namespace cardvale {

inline constexpr std::string_view kFavoritesSection = "Favorite Games";
// The section of older versions, one variant name per key "Game" + 3 digits.
inline constexpr std::string_view kOldFavoritesSection = "Favourite Games";
inline constexpr int kFavoriteFolderId = -11;
inline constexpr int kFavoriteNameWidth = 50;

struct FavoriteEntry {
    // 1 at the top level, 2 inside the folder above it.
    int level = 1;
    // The variant, or kFavoriteFolderId for a folder.
    int id = 0;
    std::string name;  // without trailing blanks

    bool isFolder() const { return id < 0; }
    bool operator==(const FavoriteEntry&) const = default;
};

// The stored value of an entry: level, id and name padded to 50.
std::string FormatFavorite(const FavoriteEntry& entry);
// Nothing when the value holds no level and id; a level-2 entry with no folder above it is
// the caller's business (see ReadFavorites).
std::optional<FavoriteEntry> ParseFavorite(std::string_view value);

// The entries from "Game0000" up to the first missing key. An entry that cannot be read ends
// the list too, and a level-2 entry outside a folder is taken as a top-level one.
std::vector<FavoriteEntry> ReadFavorites(const std::filesystem::path& settingsFile);
// Replaces the section by the entries, renumbered from "Game0000".
bool WriteFavorites(const std::filesystem::path& settingsFile,
                    const std::vector<FavoriteEntry>& entries, MessageSink* sink = nullptr);

// Moves the older "Favourite Games" section, when there is one, into "Favorite Games" as
// top-level entries in the order of their keys, renumbered from "Game0000", and erases it.
// A name no variant bears is dropped: its entry could never start a game, and an id of -1
// would read back as a folder. True when a conversion took place.
bool ConvertOldFavorites(const std::filesystem::path& settingsFile, const Catalogue& catalogue,
                         const std::filesystem::path& dataDir, MessageSink* sink = nullptr);

// Index of the folder that holds entry i; -1 for a top-level entry.
int FolderOf(const std::vector<FavoriteEntry>& entries, int i);
// The index just past the folder at i and its members.
int EndOfFolder(const std::vector<FavoriteEntry>& entries, int folder);
// Whether a variant of that name (compared without case) is directly in the folder (-1: the
// top level).
bool FolderHolds(const std::vector<FavoriteEntry>& entries, int folder, std::string_view name);
// Inserts a variant into the folder (-1: the top level) before the first variant entry of that
// level whose name sorts after it, or at the folder's end. Returns its index.
int InsertFavorite(std::vector<FavoriteEntry>& entries, int folder, int id, std::string name);
// Appends a folder at the end of the top level; returns its index.
int AddFavoriteFolder(std::vector<FavoriteEntry>& entries, std::string name);
// Removes entry i, and with a folder its members.
void RemoveFavorite(std::vector<FavoriteEntry>& entries, int i);
// Removes every entry of the variant; true when one was there.
bool RemoveFavoritesOf(std::vector<FavoriteEntry>& entries, int id);

// A variant entry chosen uniformly among those with an id of 0 or more; nothing without one.
std::optional<FavoriteEntry> RandomFavorite(const std::vector<FavoriteEntry>& entries,
                                            std::mt19937& random);

}  // namespace cardvale
