#pragma once
// Scratch folders, whole-file helpers and small catalogues built in the tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "rules/catalogue.h"
#include "rules/games_file.h"
#include "tests/util/test_files.h"

namespace cardvale::rules_testing {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

inline std::filesystem::path TestData(std::string_view name) {
    const char* root = std::getenv("CARDVALE_TEST_DATA");
    return std::filesystem::path(root ? root : "tests/data") / "rules" / name;
}

// A variant whose every parameter n holds a value that tells variant and parameter apart
// (seed * 1000 + n, negative for odd n), so a value read from the wrong column or line shows.
inline CatalogueVariant PatternVariant(int type, int id, std::string name, int seed) {
    CatalogueVariant variant;
    variant.type = type;
    variant.id = id;
    variant.name = std::move(name);
    for (int n = 1; n < kRuleParamCount; ++n)
        variant.rules.set(n, (n % 2 ? -1 : 1) * (seed * 1000 + n));
    return variant;
}

// The rules of a plain Klondike-like variant: 7 tableau piles, 4 foundations.
inline CatalogueVariant KlondikeVariant(int id) {
    CatalogueVariant variant;
    variant.type = 1;
    variant.id = id;
    variant.name = "Klondike";
    RuleRecord& r = variant.rules;
    r.set(param::Tableaus, 7);
    r.set(param::Foundations, 4);
    r.set(param::CardsDealt, 1);
    r.set(param::StockPasses, 3);
    for (int i = 0; i < 40; ++i) {
        r.set(param::TableauEmpty + i, 13);
        r.set(param::TableauDirection + i, 0);
        r.set(param::TableauMethod + i, 3);
    }
    for (int i = 0; i < 16; ++i) {
        r.set(param::FoundationDirection + i, 1);
        r.set(param::FoundationMethod + i, 0);
    }
    return variant;
}

inline Catalogue ParseOrFail(const CatalogueSource& source) {
    const GamesFileText text = WriteGamesFile(source);
    CatalogueLoad load = ParseCatalogue(text.contents, "GAMES.DAT");
    if (!text.ok() || !load.ok()) ADD_FAILURE() << text.error << load.error;
    return std::move(load.catalogue);
}

}  // namespace cardvale::rules_testing
