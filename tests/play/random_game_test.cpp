// Random games over the shipped catalogue: each kind draws only what it should, every variant
// can come up, and the chosen variant is dealt with a new number once the old game is given up.

#include <gtest/gtest.h>

#include <set>

#include "core/game_flow.h"
#include "platform/settings_file.h"
#include "play/random_game.h"
#include "records/favourites.h"
#include "records/recent_lists.h"
#include "tests/play/fake_host.h"
#include "tests/shipped_catalogue.h"
#include "tests/util/test_files.h"

namespace cardvale {
namespace {

using testing::ShippedCatalogue;

constexpr int kSpiderType = 8;

TEST(RandomGameTest, OneTypeDrawsOnlyThatTypeAndAllOfIt) {
    const Catalogue& catalogue = ShippedCatalogue();
    std::set<int> spiders;
    for (int id : catalogue.ids)
        if (TypeById(catalogue, id) == kSpiderType) spiders.insert(id);
    ASSERT_GT(spiders.size(), 5u);
    std::mt19937 random(3);
    std::set<int> drawn;
    for (int i = 0; i < 500; ++i) {
        const auto id = RandomOfType(catalogue, kSpiderType, random);
        ASSERT_TRUE(id);
        ASSERT_EQ(TypeById(catalogue, *id), kSpiderType) << *id;
        drawn.insert(*id);
    }
    EXPECT_EQ(drawn, spiders);
    EXPECT_FALSE(RandomOfType(catalogue, 25, random)) << "a type without variants";
}

TEST(RandomGameTest, AllGamesReachesVariantsWithHighIds) {
    const Catalogue& catalogue = ShippedCatalogue();
    std::mt19937 random(5);
    std::set<int> drawn;
    for (int i = 0; i < 5000; ++i) drawn.insert(*RandomOfAll(catalogue, random));
    EXPECT_EQ(drawn.size(), catalogue.ids.size()) << "every variant can come up";
    EXPECT_TRUE(drawn.contains(264)) << "Pyramid's id is above the number of variants";
    EXPECT_FALSE(RandomOfAll(Catalogue{}, random));
}

TEST(RandomGameTest, TypesOfferedAreThoseWithVariants) {
    const std::vector<int> types = TypesInCatalogue(ShippedCatalogue());
    EXPECT_NE(std::find(types.begin(), types.end(), kSpiderType), types.end());
    EXPECT_EQ(std::find(types.begin(), types.end(), 25), types.end());
    EXPECT_EQ(std::set<int>(types.begin(), types.end()).size(), types.size());
}

class PlayRandomGameTest : public ::testing::Test {
  protected:
    PlayRandomGameTest() {
        ctx_.catalogue = &ShippedCatalogue();
        ctx_.paths.programDir = CARDVALE_PROGRAM_DIR;
        ctx_.paths.dataDir = folder_.path();
        ctx_.host = &host_;
        ctx_.slots.write(slot::PlayerName, 30, "Ann");
        ctx_.metrics.screenWidth = 1280;
        ctx_.random.seed(11);
    }
    std::filesystem::path settings() const { return folder_ / "Cfg.dat"; }
    int currentGame() const {
        return static_cast<int>(ctx_.slots.readNumber(slot::CurrentGame, 4, -1));
    }

    testing::TempFolder folder_;
    testing::FakeHost host_;
    Context ctx_;
};

TEST_F(PlayRandomGameTest, FromOneTypeDealsAVariantOfThatType) {
    int chosen = -1;
    ASSERT_EQ(PlayRandomGame(ctx_, RandomKindOfType(kSpiderType), &chosen),
              RandomGameOutcome::Started);
    EXPECT_EQ(currentGame(), chosen);
    EXPECT_EQ(TypeById(ShippedCatalogue(), chosen), kSpiderType);
    EXPECT_TRUE(ctx_.slots.flag(flag::GameInProgress));
    EXPECT_EQ(ctx_.state(gs::RandomGameType), -kSpiderType);
    EXPECT_EQ(ctx_.state(gs::RandomNumberDeal), 1) << "a new random game number";
    // The deal went into the recent lists.
    EXPECT_EQ(ReadLastPlayed(settings()), std::vector<int>{chosen});
    EXPECT_EQ(ReadGameNumbers(settings()),
              std::vector<std::string>{ctx_.slots.read(slot::GameNumber, 15)});
}

TEST_F(PlayRandomGameTest, FavouritesAreAskedForWhenThereAreNone) {
    EXPECT_EQ(PlayRandomGame(ctx_, kRandomFromFavorites), RandomGameOutcome::NoFavorites);
    EXPECT_EQ(currentGame(), -1);
    ASSERT_TRUE(WriteFavorites(settings(), {{1, -11, "Folder"}, {2, 18, "Spider"}}));
    int chosen = -1;
    EXPECT_EQ(PlayRandomGame(ctx_, kRandomFromFavorites, &chosen), RandomGameOutcome::Started);
    EXPECT_EQ(chosen, 18);
    EXPECT_EQ(currentGame(), 18);
    EXPECT_EQ(ctx_.state(gs::RandomGameType), kRandomFromFavorites);
}

TEST_F(PlayRandomGameTest, AGameKeptByThePlayerStays) {
    ASSERT_TRUE(SwitchGame(ctx_, 0, "Klondike", "Ann", kDealNewNumber, false));
    ctx_.slots.write(slot::ConfirmQuitGame, 1, "Y");
    const std::string number = ctx_.slots.read(slot::GameNumber, 15);
    host_.answers.push_back(Answer::No);
    EXPECT_EQ(PlayRandomGame(ctx_, kRandomFromAll), RandomGameOutcome::Refused);
    EXPECT_EQ(currentGame(), 0);
    EXPECT_EQ(ctx_.slots.read(slot::GameNumber, 15), number);
    EXPECT_EQ(host_.callsOf("ask").size(), 1u);
}

}  // namespace
}  // namespace cardvale
