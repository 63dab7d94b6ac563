#include "records/favourites.h"

#include <algorithm>
#include <map>

#include "platform/settings_file.h"
#include "util/text.h"

namespace cardvale {
namespace {

std::string FavoriteKey(int index) {
    return "Game" + ZeroPadInt(index, 4);
}

std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

// The section's values by key, keys compared without case.
std::map<std::string, std::string> ValuesByKey(const std::filesystem::path& settingsFile,
                                               std::string_view section) {
    std::map<std::string, std::string> values;
    for (const IniEntry& entry : ReadIniSection(settingsFile, section))
        values.try_emplace(Lower(entry.key), entry.value);
    return values;
}

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::string x = Lower(a), y = Lower(b);
    return x.compare(y);
}

}  // namespace

std::string FormatFavorite(const FavoriteEntry& entry) {
    return ZeroPadInt(entry.level, 2) + ZeroPadInt(entry.id, 4) +
           PadToWidth(entry.name, kFavoriteNameWidth);
}

std::optional<FavoriteEntry> ParseFavorite(std::string_view value) {
    if (value.size() < 6) return std::nullopt;
    const long long level = ParseInt(value.substr(0, 2), -1);
    std::string_view idText = value.substr(2, 4);
    if (level < 1 || level > 2) return std::nullopt;
    // "-011": the minus sign stands before the zeros that pad the number.
    const bool negative = idText[0] == '-';
    if (negative) idText.remove_prefix(1);
    if (!IsAllDigits(idText)) return std::nullopt;
    const long long id = ParseInt(idText, 0);
    FavoriteEntry entry;
    entry.level = static_cast<int>(level);
    entry.id = static_cast<int>(negative ? -id : id);
    entry.name = TrimTrailing(value.substr(6));
    return entry;
}

std::vector<FavoriteEntry> ReadFavorites(const std::filesystem::path& settingsFile) {
    const auto values = ValuesByKey(settingsFile, kFavoritesSection);
    std::vector<FavoriteEntry> entries;
    bool inFolder = false;
    for (int index = 0;; ++index) {
        const auto it = values.find(Lower(FavoriteKey(index)));
        if (it == values.end()) break;
        auto entry = ParseFavorite(it->second);
        if (!entry) break;
        // A member whose folder is gone stays a favourite, at the top level.
        if (entry->level == 2 && !inFolder) entry->level = 1;
        if (entry->level == 1) inFolder = entry->isFolder();
        entries.push_back(std::move(*entry));
    }
    return entries;
}

bool WriteFavorites(const std::filesystem::path& settingsFile,
                    const std::vector<FavoriteEntry>& entries, MessageSink* sink) {
    std::vector<IniEntry> lines;
    lines.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        lines.push_back({FavoriteKey(static_cast<int>(i)), FormatFavorite(entries[i])});
    return WriteIniSection(settingsFile, kFavoritesSection, lines, sink);
}

bool ConvertOldFavorites(const std::filesystem::path& settingsFile, const Catalogue& catalogue,
                         const std::filesystem::path& dataDir, MessageSink* sink) {
    const std::vector<IniEntry> old = ReadIniSection(settingsFile, kOldFavoritesSection);
    if (old.empty()) return false;
    // The keys in the order of their numbers, whatever order the lines are in.
    std::map<long long, std::string> names;
    for (const IniEntry& entry : old) {
        if (entry.key.size() < 5 || !EqualsNoCase(entry.key.substr(0, 4), "Game")) continue;
        const long long index = ParseInt(std::string_view(entry.key).substr(4), -1);
        if (index >= 0 && !Trim(entry.value).empty()) names.try_emplace(index, entry.value);
    }
    std::vector<FavoriteEntry> entries = ReadFavorites(settingsFile);
    for (const auto& [index, name] : names) {
        const int id = IdByName(catalogue, dataDir, name);
        if (id < 0) continue;
        entries.push_back({1, id, TrimTrailing(name)});
    }
    if (!WriteFavorites(settingsFile, entries, sink)) return false;
    // The settings store keeps an emptied section's header; an empty section converts nothing.
    return WriteIniSection(settingsFile, kOldFavoritesSection, {}, sink);
}

int FolderOf(const std::vector<FavoriteEntry>& entries, int i) {
    if (i < 0 || i >= static_cast<int>(entries.size()) || entries[i].level != 2) return -1;
    for (int k = i - 1; k >= 0; --k)
        if (entries[k].level == 1) return entries[k].isFolder() ? k : -1;
    return -1;
}

int EndOfFolder(const std::vector<FavoriteEntry>& entries, int folder) {
    int end = folder + 1;
    while (end < static_cast<int>(entries.size()) && entries[end].level == 2) ++end;
    return end;
}

bool FolderHolds(const std::vector<FavoriteEntry>& entries, int folder, std::string_view name) {
    const int first = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? static_cast<int>(entries.size()) : EndOfFolder(entries, folder);
    const int level = folder < 0 ? 1 : 2;
    for (int i = first; i < end; ++i) {
        const FavoriteEntry& e = entries[i];
        if (e.level == level && !e.isFolder() && EqualsNoCase(e.name, TrimTrailing(name)))
            return true;
    }
    return false;
}

int InsertFavorite(std::vector<FavoriteEntry>& entries, int folder, int id, std::string name) {
    const int level = folder < 0 ? 1 : 2;
    const int first = folder < 0 ? 0 : folder + 1;
    const int end = folder < 0 ? static_cast<int>(entries.size()) : EndOfFolder(entries, folder);
    name = TrimTrailing(name);
    int at = end;
    for (int i = first; i < end; ++i) {
        const FavoriteEntry& e = entries[i];
        if (e.level == level && !e.isFolder() && CompareNoCase(e.name, name) > 0) {
            at = i;
            break;
        }
    }
    entries.insert(entries.begin() + at, FavoriteEntry{level, id, std::move(name)});
    return at;
}

int AddFavoriteFolder(std::vector<FavoriteEntry>& entries, std::string name) {
    entries.push_back({1, kFavoriteFolderId, std::move(name)});
    return static_cast<int>(entries.size()) - 1;
}

void RemoveFavorite(std::vector<FavoriteEntry>& entries, int i) {
    if (i < 0 || i >= static_cast<int>(entries.size())) return;
    const int end =
        entries[i].isFolder() && entries[i].level == 1 ? EndOfFolder(entries, i) : i + 1;
    entries.erase(entries.begin() + i, entries.begin() + end);
}

bool RemoveFavoritesOf(std::vector<FavoriteEntry>& entries, int id) {
    const auto removed = std::erase_if(
        entries, [id](const FavoriteEntry& e) { return !e.isFolder() && e.id == id; });
    return removed > 0;
}

std::optional<FavoriteEntry> RandomFavorite(const std::vector<FavoriteEntry>& entries,
                                            std::mt19937& random) {
    std::vector<const FavoriteEntry*> games;
    for (const FavoriteEntry& e : entries)
        if (e.id >= 0) games.push_back(&e);
    if (games.empty()) return std::nullopt;
    std::uniform_int_distribution<std::size_t> pick(0, games.size() - 1);
    return *games[pick(random)];
}

}  // namespace cardvale
