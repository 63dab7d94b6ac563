#pragma once
// The layout of "GAMES.DAT" and its writer, used by the catalogue compiler and by tests.
//
// "[Sect1]" one scrambled line per variant: type (1-3), blank, GameId (5-7), hide mark (8, "9"
// hidden), wide-screen flag (9, "1"), "new" flag (10, "1"), name (11-60). "[Sect2]" line k holds parameter k
// (k = 1..518): the number in characters 1-4 and a blank, plain; from character 6 on scrambled:
// 11 blanks, then for each variant that is not hidden its value left-aligned in 10 characters
// and a blank. "[SectS]", "[SectO]", "[SectK]": one scrambled GameId per line.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_record.h"

namespace cardvale {

namespace games_file {
inline constexpr std::string_view kVariants = "[Sect1]";
inline constexpr std::string_view kRules = "[Sect2]";
inline constexpr std::string_view kSelected = "[SectS]";
inline constexpr std::string_view kOriginal = "[SectO]";
inline constexpr std::string_view kChildren = "[SectK]";

inline constexpr int kNameWidth = 50;
inline constexpr char kHiddenMark = '9';
// Characters 1..5 of a rule line are plain.
inline constexpr int kPlainPrefix = 5;
// Column b of a rule line: characters 17 + 11 b to 26 + 11 b.
inline constexpr int kFirstValue = 17;
inline constexpr int kValueStep = 11;
inline constexpr int kValueWidth = 10;
inline constexpr int kRuleLines = kRuleParamCount - 1;
}  // namespace games_file

struct CatalogueVariant {
    int type = 0;  // 0..999
    int id = 0;    // 0..999
    bool hidden = false;
    bool wide = false;
    bool isNew = false;  // listed under "New games" (character 10)
    std::string name;  // at most 50 characters, no control characters
    // Parameters 1..518 are written; a hidden variant has no column.
    RuleRecord rules;
};

struct CatalogueSource {
    // Written in this order: the caller puts GameId n at position n where it can.
    std::vector<CatalogueVariant> variants;
    std::vector<int> selected;
    std::vector<int> original;
    std::vector<int> children;
};

struct GamesFileText {
    std::string contents;
    // Empty on success; otherwise which variant is wrong and why.
    std::string error;
    bool ok() const { return error.empty(); }
};

// The whole file, CR LF line ends; the same source always gives the same bytes.
GamesFileText WriteGamesFile(const CatalogueSource& source);
// Empty on success, else the message for the user.
[[nodiscard]] std::string SaveGamesFile(const CatalogueSource& source,
                                        const std::filesystem::path& file);

}  // namespace cardvale
