// The preferences at start-up: defaults of a fresh data folder, the keys read into their slots
// and game-object states with their fix-ups, and the window state.

#include "core/preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../play/fake_host.h"
#include "platform/settings_file.h"
#include "util/test_files.h"

namespace cardvale {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class PreferencesTest : public ::testing::Test {
  protected:
    PreferencesTest() {
        ctx.paths.dataDir = folder.path();
        ctx.host = &host;
    }
    std::filesystem::path cfg() const { return folder / "Cfg.dat"; }
    std::string slot(int number, int width) const { return ctx.slots.read(number, width); }

    testing::TempFolder folder;
    testing::FakeHost host;
    Context ctx;
};

TEST_F(PreferencesTest, AFreshFolderGetsTheDefaultsAndTheThreeDefaultPlayers) {
    LoadPreferences(ctx);
    struct Expected {
        int slot;
        int width;
        const char* value;
    };
    const Expected expected[] = {
        {slot::CardBack, 3, "011"},        {slot::CardSet, 3, "001"},
        {slot::CardSize, 1, "B"},          {slot::BackgroundDefault, 1, "N"},
        {slot::BackgroundPicture, 4, "0"}, {slot::BackgroundFixedColour, 15, "32768"},
        {slot::FadeBackground, 1, "Y"},    {slot::CurrentGame, 4, "0018"},
        {slot::GameName, 50, "Spider"},    {slot::PlayerName, 30, "Player 1"},
        {slot::CardAnimation, 1, "Y"},     {slot::CardsShadowed, 1, "Y"},
        {slot::IrregularPiles, 1, "N"},    {slot::SoundsNewGame, 1, "N"},
        {slot::SoundsSplash, 1, "Y"},      {slot::DoubleClickToTableaus, 1, "N"},
        {slot::UndoMode, 1, "0"},          {slot::Language, 6, "20000"},
        {slot::MoveSpeed, 2, "10"},        {slot::Cursor, 2, "10"},
        {slot::ShowToolTips, 1, "Y"},      {slot::CustomCardSet, 1, "N"},
        {slot::ScoringMode, 2, "01"},      {slot::LowMemoryWarning, 1, "Y"},
    };
    for (const Expected& e : expected) EXPECT_EQ(slot(e.slot, e.width), e.value) << e.slot;
    EXPECT_EQ(ctx.state(gs::RandomGameType), 2);
    EXPECT_EQ(ctx.state(gs::AutoplayMode), 1);
    EXPECT_EQ(ctx.state(gs::DragDropOff), 0);
    EXPECT_EQ(ctx.state(gs::CardSizeForcing), 2);
    EXPECT_TRUE(ctx.play.autoplayOn);

    // Nothing is written at start-up but the current player and the player list.
    EXPECT_EQ(ReadIniSection(cfg(), "Preference"),
              (std::vector<IniEntry>{{"UserDefault", "Player 1"}}));
    EXPECT_EQ(ReadIniSection(cfg(), "Users"),
              (std::vector<IniEntry>{
                  {"User001", "Player 1"}, {"User002", "Player 2"}, {"User003", "Player 3"}}));

    const WindowPrefs window = ReadWindowPrefs(ctx, 1280, 1024);
    EXPECT_TRUE(window.maximized);
    EXPECT_TRUE(window.toolbarLarge);
    EXPECT_TRUE(window.toolbarFlat);
    EXPECT_FALSE(window.fullScreen);
    EXPECT_EQ(window.width, 1130);
    EXPECT_EQ(window.height, 874);

    // A second start writes nothing.
    const std::string written = ReadBytes(cfg());
    LoadPreferences(ctx);
    EXPECT_EQ(ReadBytes(cfg()), written);
}

TEST_F(PreferencesTest, ShadowsFollowTheAnimationUnlessSetThemselves) {
    struct Case {
        const char* settings;
        const char* shadows;
    };
    for (const Case c : {Case{"Cards_Animate=N\r\n", "N"}, Case{"Cards_Animate=Y\r\n", "Y"},
                         Case{"Cards_Animate=N\r\nCards_Shadowed=Y\r\n", "Y"},
                         Case{"cards_shadowed=N\r\n", "N"}}) {
        WriteBytes(cfg(), std::string("[Preference]\r\nUserDefault=Ann\r\n") + c.settings);
        LoadPreferences(ctx);
        EXPECT_EQ(slot(slot::CardsShadowed, 1), c.shadows) << c.settings;
    }
}

TEST_F(PreferencesTest, StoredValuesAreReadWithTheirFixUps) {
    WriteBytes(cfg(),
               "[preference]\r\nUSERDEFAULT=Ann\r\nshow_main_popup_menu=N\r\nBack_Card=0\r\n"
               "Card=5\r\nBackground_Col=0\r\nBackground_bmp=\r\nGame=7\r\nGame_Name=Yukon\r\n"
               "Customized_Deck=owl.bmp\r\nDisable_Statistics=Y\r\n"
               "Move_Cards_DragAndDrop=N\r\nHighLights_Foundations_Mark=3\r\nAutoPlay=N\r\n"
               "\r\n[Settings]\r\nGames_Fast_Search_Type=4\r\nRandom_Game_Type=1\r\n");
    LoadPreferences(ctx);
    EXPECT_EQ(slot(slot::PlayerName, 30), "Ann");
    EXPECT_EQ(slot(slot::ShowPopupMenu, 1), "N");
    EXPECT_EQ(slot(slot::CardBack, 3), "001");
    EXPECT_EQ(slot(slot::CardSet, 3), "001");
    EXPECT_EQ(ReadIni(cfg(), "Preference", "Card", ""), "001") << "the old set is replaced";
    EXPECT_EQ(slot(slot::BackgroundColour, 15), std::to_string(240 * 65793));
    EXPECT_EQ(slot(slot::BackgroundPicture, 4), "0");
    EXPECT_EQ(slot(slot::CurrentGame, 4), "0007");
    EXPECT_EQ(slot(slot::GameName, 50), "Yukon");
    EXPECT_EQ(slot(slot::CustomCardBack, 1), "Y");
    EXPECT_EQ(ctx.state(gs::StatisticsDisabled), 1);
    EXPECT_EQ(ctx.state(gs::DragDropOff), 1);
    EXPECT_EQ(ctx.state(gs::DragDropState), 1);
    EXPECT_EQ(ctx.state(gs::FoundationHighlight), 3);
    EXPECT_EQ(ctx.state(gs::FastSearchType), 4);
    EXPECT_EQ(ctx.state(gs::RandomGameType), 1);
    EXPECT_FALSE(ctx.play.autoplayOn);
    EXPECT_EQ(host.callsOf("checkCommand"),
              std::vector<std::string>{"checkCommand(mnuAutoPlay, off)"});
    EXPECT_TRUE(ReadIniSection(cfg(), "Users").empty()) << "a current player needs no defaults";
}

TEST_F(PreferencesTest, PlayersAlreadyListedStayWhenDefaultsAreAdded) {
    WriteBytes(cfg(), "[Users]\r\nUser001=Ann\r\n");
    LoadPreferences(ctx);
    std::vector<std::string> players;
    for (const IniEntry& entry : ReadIniSection(cfg(), "Users"))
        if (!entry.value.empty()) players.push_back(entry.value);
    EXPECT_EQ(players, (std::vector<std::string>{"Ann", "Player 1", "Player 2", "Player 3"}));
    EXPECT_EQ(ReadIni(cfg(), "Preference", "UserDefault", ""), "Player 1");
}

TEST_F(PreferencesTest, PerVariantAutoplayLeavesTheSwitchToTheVariant) {
    WriteBytes(cfg(), "[Preference]\r\nUserDefault=Ann\r\nAutoPlay_All_Games=2\r\nAutoPlay=N\r\n");
    LoadPreferences(ctx);
    EXPECT_EQ(ctx.state(gs::AutoplayMode), 2);
    EXPECT_TRUE(ctx.play.autoplayOn);
    EXPECT_TRUE(host.callsOf("checkCommand").empty());
}

TEST_F(PreferencesTest, TheWindowStateIsWrittenAndReadBack) {
    WriteBytes(cfg(), "[Preference]\r\nUserDefault=Ann\r\n");
    WindowPrefs written;
    written.maximized = false;
    written.left = 12;
    written.top = -4;
    written.width = 900;
    written.height = 700;
    written.toolbarLarge = false;
    written.statusbar = false;
    written.showScore = false;
    WriteWindowPrefs(ctx, written);
    const WindowPrefs read = ReadWindowPrefs(ctx, 1920, 1080);
    EXPECT_FALSE(read.maximized);
    EXPECT_EQ(read.left, 12);
    EXPECT_EQ(read.top, -4);
    EXPECT_EQ(read.width, 900);
    EXPECT_EQ(read.height, 700);
    EXPECT_FALSE(read.toolbarLarge);
    EXPECT_TRUE(read.toolbarFlat);
    EXPECT_FALSE(read.statusbar);
    EXPECT_FALSE(read.showScore);
    EXPECT_EQ(slot(slot::ShowScore, 1), "N");
    EXPECT_EQ(ReadIni(cfg(), "Preference", "UserDefault", ""), "Ann");
}

TEST(PreferencesWithoutDataFolder, ReadDefaultsAndWriteNothing) {
    testing::FakeHost host;
    Context ctx;
    ctx.host = &host;
    EXPECT_EQ(ReadPref(ctx, "Preference", "Card_Size", "B"), "B");
    EXPECT_EQ(ReadPrefInt(ctx, "Preference", "Speed_Move_Card", 10), 10);
    EXPECT_FALSE(WritePref(ctx, "Preference", "Card_Size", "X"));
    LoadPreferences(ctx);
    EXPECT_EQ(ctx.slots.read(slot::PlayerName, 30), "Player 1");
    EXPECT_TRUE(host.callsOf("showInfo").empty());
}

}  // namespace
}  // namespace cardvale
