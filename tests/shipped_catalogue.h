#pragma once
// The catalogue the build compiled, for the tests that deal, play or lay out every variant.
// The test program's build defines CARDVALE_PROGRAM_DIR as the folder that holds it.

#include <gtest/gtest.h>

#include <filesystem>

#include "rules/catalogue.h"

namespace cardvale::testing {

inline const Catalogue& ShippedCatalogue() {
    static const Catalogue catalogue = [] {
        const CatalogueLoad load =
            LoadCatalogue(std::filesystem::path(CARDVALE_PROGRAM_DIR) / kCatalogueFile);
        EXPECT_TRUE(load.ok()) << load.error;
        return load.catalogue;
    }();
    return catalogue;
}

}  // namespace cardvale::testing
