#pragma once
// The texts the compiler makes for each variant: the pile descriptions of the rules-text file
// and the rules page. What the rule values say plainly is written from them; a rule that only
// a sentence can explain must be written in the source, and the compiler says so.

#include <optional>
#include <string>
#include <vector>

#include "tools/catalogue/source.h"

namespace cardvale::catalogue {

struct PileText {
    std::string key;  // "F000", "T003", "SD01", ...
    std::string text;
};

// The pile descriptions and labels of a variant, keyed without the id.
std::vector<PileText> PileTexts(const CompiledVariant& v, std::vector<SourceError>& errors);
// The rules page as a small HTML document.
std::string RulesPage(const CompiledVariant& v, std::vector<SourceError>& errors);
// "Klondike", "Spider", ... by type number; empty when unknown.
std::string TypeName(int type);

}  // namespace cardvale::catalogue
