#pragma once
// Scratch folders, whole-file helpers and small catalogues built in the tests.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "rules/catalogue.h"
#include "rules/games_file.h"

namespace cardvale::rules_testing {

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cardvale-rules-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
