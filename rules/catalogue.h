#pragma once
// The built-in variants as read from "GAMES.DAT" beside the program: the variant list, the rule
// matrix and the id lists of the game browser. The matrix is parsed once at load, so a variant
// switch only copies one column. Customized variants live in "GAM_CUST.DAT" in the data folder
// (rules/custom_games.h); the functions that also answer for them take that folder.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rule_record.h"

namespace cardvale {

inline constexpr std::string_view kCatalogueFile = "GAMES.DAT";
// Type number of every customized variant.
inline constexpr int kCustomGameType = 800;

struct Catalogue {
    // The unscrambled "[Sect1]" lines of the variants that are not hidden, in file order.
    // Entry b is column b of the rule matrix.
    std::vector<std::string> variantList;
    // The GameId of each entry (characters 5..7).
    std::vector<int> ids;
    // Parameters 1..ruleLines have a line in the matrix.
    int ruleLines = 0;
    // values[b * kRuleParamCount + n]: parameter n of entry b (0 for n without a line).
    std::vector<std::int16_t> values;
    std::vector<int> selected;  // "[SectS]"
    std::vector<int> original;  // "[SectO]"
    std::vector<int> children;  // "[SectK]"
};

struct CatalogueLoad {
    Catalogue catalogue;
    // Empty on success; otherwise names the file and, for a damaged line, its line number.
    std::string error;
    bool ok() const { return error.empty(); }
};

CatalogueLoad LoadCatalogue(const std::filesystem::path& file);
// The same from the bytes of a file; fileName is used in the messages.
CatalogueLoad ParseCatalogue(std::string_view contents, std::string_view fileName);

// Entry id is tried first, since the catalogue puts GameId n at position n wherever it can;
// otherwise the first entry holding id. -1 for customized or unknown ids.
int ListIndexById(const Catalogue& catalogue, int id);
// Empty when unknown; customized ids are looked up in the data folder.
std::string NameById(const Catalogue& catalogue, const std::filesystem::path& dataDir, int id);
// -1 for negative or unknown ids, 800 for every customized id.
int TypeById(const Catalogue& catalogue, int id);
// The first built-in name that matches without regard to case and trailing blanks (leading blanks
// count), else a customized name; -1 when unknown.
int IdByName(const Catalogue& catalogue, const std::filesystem::path& dataDir,
             std::string_view name);
// Built-in and customized names without trailing blanks, sorted without regard to case.
std::vector<std::string> AllGameNames(const Catalogue& catalogue,
                                      const std::filesystem::path& dataDir);

// Loads the rule record of a built-in or customized variant and takes the deal-dependent copy.
// Only the parameters that have a matrix line are written. False, with the record untouched,
// for an unknown id or a customized id whose record or base variant is gone.
bool LoadRuleRecord(const Catalogue& catalogue, const std::filesystem::path& dataDir, int id,
                    RuleRecord& rules);

// For one built-in variant, the values of the given parameters; a negative number, a number
// that is no parameter or an unknown variant gives -99.
std::vector<int> ReadRuleValues(const Catalogue& catalogue, int baseId,
                                std::span<const int> numbers);
// For every entry of the variant list, in list order: the values of paramA and paramB, each
// zero-padded to 10 characters.
std::vector<std::string> ReadRulePairs(const Catalogue& catalogue, int paramA, int paramB);
// The ids of "[SectS]", "[SectO]" or "[SectK]"; empty for any other section.
std::vector<int> ReadIdList(const Catalogue& catalogue, std::string_view section);

}  // namespace cardvale
