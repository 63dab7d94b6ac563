// The browser's view of the catalogue: the sorted list, the groups and their members, the
// preview texts and the preview layouts of "solp.dat".

#include <gtest/gtest.h>

#include "rules/browser_list.h"
#include "rules/custom_games.h"
#include "rules/preview_layouts.h"
#include "rules/rule_params.h"
#include "rules/scramble.h"
#include "tests/rules/catalogue_fixtures.h"

namespace cardvale {
namespace {

using rules_testing::KlondikeVariant;
using rules_testing::ParseOrFail;
using rules_testing::TempFolder;

CatalogueVariant Variant(int type, int id, std::string name, std::array<int, 4> features,
                         int passes = 1) {
    CatalogueVariant v = KlondikeVariant(id);
    v.type = type;
    v.name = std::move(name);
    v.rules.set(param::DeckCards, 52);
    v.rules.set(param::StockPasses, passes);
    v.rules.set(param::GameTime, features[0]);
    v.rules.set(param::Difficulty, features[1]);
    v.rules.set(param::SkillOrChance, features[2]);
    v.rules.set(param::ChanceOfWinning, features[3]);
    return v;
}

// Ids at their own positions as the compiler places them; names out of order on purpose.
Catalogue SmallCatalogue() {
    CatalogueSource source;
    source.variants.push_back(Variant(5, 0, "Klondike", {1, 0, 2, 1}, -1));
    source.variants.push_back(Variant(4, 1, "FreeCell", {2, 1, 0, 0}));
    CatalogueVariant spider = Variant(8, 2, "spider", {0, 2, 1, 4}, 0);
    spider.rules.set(param::DeckCards, 104);
    spider.rules.set(param::TypicalWins, 1);
    spider.rules.set(param::TypicalDeals, 3);
    spider.isNew = true;
    source.variants.push_back(spider);
    CatalogueVariant wide = Variant(5, 3, "Double Klondike", {0, 1, 3, 2}, 4);
    wide.wide = true;
    source.variants.push_back(wide);
    CatalogueVariant hidden = Variant(5, 4, "Hidden Klondike", {1, 1, 1, 1});
    hidden.hidden = true;
    source.variants.push_back(hidden);
    source.selected = {3, 1};
    source.original = {2, 0};
    source.children = {0};
    return ParseOrFail(source);
}

TEST(BrowserListTest, SortsByNameWithoutCaseAndReadsTheFlags) {
    const std::vector<BrowserEntry> list = MakeBrowserList(SmallCatalogue());
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> names;
    for (const BrowserEntry& e : list) names.push_back(e.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Double Klondike", "FreeCell", "Klondike", "spider"}));
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].type, 5);
    EXPECT_TRUE(list[0].needsWideScreen);
    EXPECT_FALSE(list[0].isNew);
    EXPECT_TRUE(list[3].isNew);
    EXPECT_FALSE(list[3].needsWideScreen);
    EXPECT_EQ(FindBrowserEntry(list, 4), nullptr) << "hidden variants are not offered";
}

TEST(BrowserListTest, GroupsListTheirMembersInNameOrder) {
    const Catalogue catalogue = SmallCatalogue();
    const std::vector<BrowserEntry> list = MakeBrowserList(catalogue);
    const TempFolder data;
    struct Case {
        int group;
        std::vector<int> members;
    };
    const Case cases[] = {
        {-202030, {3, 0}},                   // Klondike type
        {-202025, {1}},                      // FreeCell type
        {-202050, {2}},                      // Spider type
        {-202045, {}},                       // Simple games: none in this catalogue
        {browser_group::kOriginal, {0, 2}},  // "[SectO]" sorted by name
        {browser_group::kChildren, {0}},
        {browser_group::kNew, {2}},
        {-203030, {3, 2}},               // game time 0: Long
        {-203020, {0}},                  // game time 1: Medium
        {-203010, {1}},                  // game time 2: Quick
        {-206010, {2}},                  // chance 4: Very low
        {-205050, {}},                   // skill 4: nobody
        {browser_group::kGameType, {}},  // a group of groups lists no variant
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupMembers(catalogue, list, data.path(), c.group), c.members) << c.group;
    EXPECT_EQ(SortedByName(list, catalogue.selected), (std::vector<int>{3, 1}));
}

TEST(BrowserListTest, GroupTreeShape) {
    const auto types = SubGroups(browser_group::kGameType);
    ASSERT_EQ(types.size(), 26u);
    EXPECT_EQ(types.front().text, "Adding games type");
    EXPECT_EQ(types.back().text, "Stripped Deck games type");
    const auto skill = SubGroups(browser_group::kSkill);
    ASSERT_EQ(skill.size(), 5u);
    EXPECT_EQ(skill[1].text, "Mostly skill");
    EXPECT_EQ(skill[1].code, -205020);
    EXPECT_EQ(ParentGroup(-202050), browser_group::kGameType);
    EXPECT_EQ(ParentGroup(-204030), browser_group::kDifficulty);
    EXPECT_EQ(ParentGroup(browser_group::kChildren), browser_group::kOther);
    EXPECT_EQ(ParentGroup(browser_group::kNew), 0);
    EXPECT_EQ(TypeIconName(8), "TREE5_SPIDER_TYPE");
    EXPECT_EQ(TypeIconName(kCustomGameType), "TREE5_CUSTOMIZED_GAMES");
    EXPECT_EQ(TypeIconName(99), "");
}

TEST(BrowserListTest, PreviewFactsOfBuiltInVariants) {
    const Catalogue catalogue = SmallCatalogue();
    const TempFolder data;
    const PreviewFacts klondike = PreviewFactsOf(catalogue, data.path(), 0);
    EXPECT_TRUE(klondike.known);
    EXPECT_EQ(klondike.name, "Klondike");
    EXPECT_EQ(klondike.decks, 1);
    EXPECT_EQ(klondike.gameTime, "Medium");
    EXPECT_EQ(klondike.gameTimeBar, "PROG_TIME_MEDIUM");
    EXPECT_EQ(klondike.difficulty, "Easy");
    EXPECT_EQ(klondike.skill, "Moderate");
    EXPECT_EQ(klondike.skillBar, "PROG_SKILL_MODERATE");
    EXPECT_EQ(klondike.chance, "High") << "no typical deals, no figures";
    EXPECT_EQ(klondike.redeals, "Unlimited");

    const PreviewFacts spider = PreviewFactsOf(catalogue, data.path(), 2);
    EXPECT_EQ(spider.decks, 2);
    EXPECT_EQ(spider.chance, "Very low (1 in 3  -  33.3%)");
    EXPECT_EQ(spider.chanceBar, "PROG_CHAN_VERYLOW");
    EXPECT_EQ(spider.redeals, "0");
    EXPECT_EQ(PreviewFactsOf(catalogue, data.path(), 3).redeals, "3");
    EXPECT_FALSE(PreviewFactsOf(catalogue, data.path(), 77).known);
}

TEST(BrowserListTest, PercentDropsAZeroDecimal) {
    CatalogueSource source;
    CatalogueVariant v = Variant(5, 0, "Half", {0, 0, 0, 0});
    v.rules.set(param::TypicalWins, 50);
    v.rules.set(param::TypicalDeals, 100);
    source.variants.push_back(v);
    const TempFolder data;
    EXPECT_EQ(PreviewFactsOf(ParseOrFail(source), data.path(), 0).chance,
              "Very high (50 in 100  -  50%)");
}

TEST(BrowserListTest, CustomizedVariantShowsItsOwnRedealsAndNoFeatures) {
    const Catalogue catalogue = SmallCatalogue();
    const TempFolder data;
    CustomGame custom;
    custom.id = 8001;
    custom.name = "My Klondike";
    custom.baseId = 1;
    custom.rules.redeals = 3;
    ASSERT_EQ(SaveCustomGame(data.path(), custom), "");
    CustomGame second = custom;
    second.id = 8000;
    second.name = "Another";
    ASSERT_EQ(SaveCustomGame(data.path(), second), "");

    const PreviewFacts facts = PreviewFactsOf(catalogue, data.path(), 8001);
    EXPECT_TRUE(facts.customized);
    EXPECT_EQ(facts.name, "My Klondike");
    EXPECT_EQ(facts.pictureId, 1) << "the picture of the variant it comes from";
    EXPECT_EQ(facts.redeals, "2");
    EXPECT_EQ(facts.gameTime, "Customized game");
    EXPECT_EQ(facts.chanceBar, "PROG_DISABLED");
    // The customized group keeps the file's order, not the names' order.
    EXPECT_EQ(GroupMembers(catalogue, MakeBrowserList(catalogue), data.path(),
                           browser_group::kCustomized),
              (std::vector<int>{8001, 8000}));
}

TEST(BrowserListTest, RedealsTextAndScreenCheck) {
    EXPECT_EQ(RedealsText(-1), "Unlimited");
    EXPECT_EQ(RedealsText(0), "0");
    EXPECT_EQ(RedealsText(1), "0");
    EXPECT_EQ(RedealsText(3), "2");
    BrowserEntry wide{"Big Harp", 5, 20, false, true};
    EXPECT_EQ(ScreenCheckMessage(wide, 640),
              "Your video card's display is 640x480 pixels.\rYou can't play: Big Harp\rPlease set "
              "your screen resolution to 800x600 pixels or higher.");
    EXPECT_EQ(ScreenCheckMessage(wide, 650), "");
    wide.needsWideScreen = false;
    EXPECT_EQ(ScreenCheckMessage(wide, 640), "");
}

TEST(PreviewLayoutsTest, ParsesGroupsOfNineDigits) {
    const auto cards = ParsePreviewLine(
        "0018"
        "052003008"
        "000020008"
        "999037008");
    ASSERT_TRUE(cards);
    EXPECT_EQ(*cards, (std::vector<PreviewCard>{{52, 3, 8}, {0, 20, 8}, {999, 37, 8}}));
    EXPECT_FALSE(
        ParsePreviewLine("0018"
                         "05200300"));  // a group cut short
    EXPECT_FALSE(
        ParsePreviewLine("0018"
                         "05200300x"));
    EXPECT_FALSE(ParsePreviewLine("001"));
    EXPECT_TRUE(ParsePreviewLine("0018")) << "a variant with nothing to draw";
}

TEST(PreviewLayoutsTest, ReadsScrambledLinesAndKeepsTheFirstOfAVariant) {
    const std::string file = ScrambleRulesText(
                                 "0001"
                                 "001002003") +
                             "\r\n" +
                             ScrambleRulesText(
                                 "0002"
                                 "0010") +
                             "\r\n" +  // damaged: skipped
                             ScrambleRulesText(
                                 "0001"
                                 "013004005") +
                             "\r\n" +
                             ScrambleRulesText(
                                 "0264"
                                 "000100100") +
                             "\r\n";
    const PreviewLayouts layouts = PreviewLayouts::FromText(file);
    EXPECT_EQ(layouts.size(), 2u);
    ASSERT_NE(layouts.find(1), nullptr);
    EXPECT_EQ(*layouts.find(1), (std::vector<PreviewCard>{{1, 2, 3}}));
    EXPECT_EQ(layouts.find(2), nullptr);
    ASSERT_NE(layouts.find(264), nullptr);
    EXPECT_EQ(layouts.find(264)->front().picture, 0);
}

TEST(PreviewLayoutsTest, MissingFileSaysWhich) {
    const TempFolder data;
    std::string error;
    const PreviewLayouts layouts = PreviewLayouts::Load(data / "solp.dat", &error);
    EXPECT_EQ(layouts.size(), 0u);
    EXPECT_NE(error.find("solp.dat"), std::string::npos);
}

}  // namespace
}  // namespace cardvale
