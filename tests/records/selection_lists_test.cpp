// The player's lists in the settings file: favourites with folders, the 20 last played variants
// and the 20 deal numbers, checked byte for byte against hand-written files; the won and lost
// marks read from STAT.DAT; and the lists of the game-number window read from the log.

#include <gtest/gtest.h>

#include <filesystem>

#include "records/favourites.h"
#include "records/play_marks.h"
#include "records/recent_lists.h"
#include "records/stat_log.h"
#include "rules/games_file.h"
#include "tests/records/records_fixture.h"

namespace cardvale {
namespace {

using testing::ExpectedBytes;
using testing::ReadBytes;
using testing::RecordsData;
using testing::TempFolder;
using testing::WriteBytes;

std::filesystem::path CopyOf(const TempFolder& folder, std::string_view name) {
    const auto to = folder / "Cfg.dat";
    std::filesystem::copy_file(RecordsData(std::string("selection/") + std::string(name)), to);
    return to;
}

std::string Selection(std::string_view name) {
    return ExpectedBytes(std::string("selection/") + std::string(name));
}

Catalogue ThreeVariants() {
    CatalogueSource source;
    for (auto [id, name] : {std::pair{1, "FreeCell"}, {18, "Spider"}, {171, "Golf"}}) {
        CatalogueVariant v;
        v.id = id;
        v.type = 7;
        v.name = name;
        source.variants.push_back(v);
    }
    CatalogueLoad load = ParseCatalogue(WriteGamesFile(source).contents, "GAMES.DAT");
    EXPECT_TRUE(load.ok()) << load.error;
    return load.catalogue;
}

TEST(FavouritesTest, ReadsFoldersAndTheirMembersInTreeOrder) {
    const TempFolder folder;
    const auto cfg = CopyOf(folder, "favourites.dat");
    const std::vector<FavoriteEntry> expected = {
        {1, -11, "Patience classics"},
        {2, 0, "Klondike"},
        {2, 18, "Spider"},
        {2, 1, "FreeCell"},
        {1, 264, "Pyramid"},
        {1, -11, "Empty folder"},
        {1, 59, "Yukon"},
    };
    EXPECT_EQ(ReadFavorites(cfg), expected);
    EXPECT_EQ(FolderOf(expected, 2), 0);
    EXPECT_EQ(FolderOf(expected, 4), -1);
    EXPECT_EQ(EndOfFolder(expected, 0), 4);
    EXPECT_EQ(EndOfFolder(expected, 5), 6);
}

TEST(FavouritesTest, WritingBackKeepsTheFileByteForByte) {
    const TempFolder folder;
    const auto cfg = CopyOf(folder, "favourites.dat");
    ASSERT_TRUE(WriteFavorites(cfg, ReadFavorites(cfg)));
    EXPECT_EQ(ReadBytes(cfg), Selection("favourites.dat"));
}

TEST(FavouritesTest, ValueFormat) {
    EXPECT_EQ(FormatFavorite({1, -11, "Folder"}), "01-011Folder" + std::string(44, ' '));
    EXPECT_EQ(FormatFavorite({2, 264, "Pyramid"}).substr(0, 13), "020264Pyramid");
    const auto folder = ParseFavorite("01-011My folder   ");
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->isFolder());
    EXPECT_EQ(folder->name, "My folder");
    EXPECT_FALSE(ParseFavorite("03001Klondike"));
    EXPECT_FALSE(ParseFavorite("01abcdKlondike"));
    EXPECT_FALSE(ParseFavorite("0100"));
}

TEST(FavouritesTest, ReadingStopsAtTheFirstGapAndLiftsOrphanMembers) {
    const TempFolder folder;
    const auto cfg = folder / "Cfg.dat";
    WriteBytes(cfg,
               "[favorite games]\r\ngame0000=020018Spider\r\nGame0001=010000Klondike\r\n"
               "Game0003=010001FreeCell\r\n");
    EXPECT_EQ(ReadFavorites(cfg),
              (std::vector<FavoriteEntry>{{1, 18, "Spider"}, {1, 0, "Klondike"}}));
}

TEST(FavouritesTest, InsertsInNameOrderWithinTheChosenFolder) {
    std::vector<FavoriteEntry> list = {
        {1, -11, "Folder"},
        {2, 0, "Klondike"},
        {2, 18, "Spider"},
        {1, 264, "Pyramid"},
    };
    EXPECT_EQ(InsertFavorite(list, 0, 1, "FreeCell"), 1);
    EXPECT_EQ(InsertFavorite(list, 0, 59, "Yukon"), 4) << "after the last member";
    // At the top level the folder and its members do not count in the order.
    EXPECT_EQ(InsertFavorite(list, -1, 171, "Golf"), 5);
    EXPECT_EQ(InsertFavorite(list, -1, 11, "Canfield"), 5);
    EXPECT_EQ(list[6].name, "Golf");
    EXPECT_EQ(list[7].name, "Pyramid");
    EXPECT_TRUE(FolderHolds(list, 0, "spider"));
    EXPECT_FALSE(FolderHolds(list, -1, "Spider"));
    EXPECT_TRUE(FolderHolds(list, -1, "GOLF"));
    // Asked once and confirmed, the same name goes in again.
    InsertFavorite(list, 0, 18, "Spider");
    EXPECT_EQ(std::count(list.begin(), list.end(), FavoriteEntry{2, 18, "Spider"}), 2);
}

TEST(FavouritesTest, RemovingAFolderTakesItsMembers) {
    std::vector<FavoriteEntry> list = {
        {1, -11, "Folder"},
        {2, 0, "Klondike"},
        {2, 18, "Spider"},
        {1, 18, "Spider"},
    };
    std::vector<FavoriteEntry> copy = list;
    RemoveFavorite(copy, 0);
    EXPECT_EQ(copy, (std::vector<FavoriteEntry>{{1, 18, "Spider"}}));
    EXPECT_TRUE(RemoveFavoritesOf(list, 18));
    EXPECT_EQ(list, (std::vector<FavoriteEntry>{{1, -11, "Folder"}, {2, 0, "Klondike"}}));
    EXPECT_FALSE(RemoveFavoritesOf(list, 18));
}

TEST(FavouritesTest, RandomFavoriteNeverPicksAFolder) {
    const std::vector<FavoriteEntry> list = {
        {1, -11, "A"},
        {2, 5, "Tens"},
        {1, -11, "B"},
        {1, 0, "Klondike"},
    };
    std::mt19937 random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RandomFavorite(list, random)->id);
    EXPECT_EQ(seen, (std::set<int>{0, 5}));
    EXPECT_FALSE(RandomFavorite({{1, -11, "Only a folder"}}, random));
}

TEST(FavouritesTest, ConvertsTheOlderSection) {
    const TempFolder folder;
    const auto cfg = CopyOf(folder, "old_favourites.dat");
    ASSERT_TRUE(ConvertOldFavorites(cfg, ThreeVariants(), folder.path()));
    EXPECT_EQ(ReadBytes(cfg), Selection("old_favourites_converted.dat"));
    EXPECT_EQ(ReadFavorites(cfg), (std::vector<FavoriteEntry>{
                                      {1, 18, "Spider"}, {1, 171, "Golf"}, {1, 1, "freecell"}}));
    EXPECT_FALSE(ConvertOldFavorites(cfg, ThreeVariants(), folder.path())) << "only once";
}

TEST(RecentListsTest, KeysAndReading) {
    EXPECT_EQ(RecentKey(0), "Game001");
    EXPECT_EQ(RecentKey(19), "Game020");
    const TempFolder folder;
    const auto cfg = CopyOf(folder, "recent.dat");
    const std::vector<int> played = ReadLastPlayed(cfg);
    ASSERT_EQ(played.size(), 20u);
    EXPECT_EQ(played.front(), 18);
    EXPECT_EQ(played.back(), 7);
    EXPECT_EQ(ReadGameNumbers(cfg),
              (std::vector<std::string>{"0000000000042", "0000000000123", "1234567890123"}));
}

TEST(RecentListsTest, NewDealsGoOnTopInTheStoredFormat) {
    const TempFolder folder;
    const auto cfg = CopyOf(folder, "recent.dat");
    // A number already in the list moves up and stays once; a new variant pushes the 20th out.
    EXPECT_TRUE(RememberGameNumber(cfg, "0000000000123"));
    EXPECT_TRUE(RememberPlayedGame(cfg, 77));
    EXPECT_EQ(ReadBytes(cfg), Selection("recent_after.dat"));
    // Playing deal 123 twice keeps it once, at the top; a variant already listed keeps its place.
    EXPECT_FALSE(RememberGameNumber(cfg, "0000000000123"));
    EXPECT_FALSE(RememberPlayedGame(cfg, 264));
    EXPECT_EQ(ReadBytes(cfg), Selection("recent_after.dat"));
}

TEST(RecentListsTest, ForgettingClosesUpAndAnEmptyFileStartsTheLists) {
    const TempFolder folder;
    const auto cfg = folder / "Cfg.dat";
    for (int id : {3, 2, 1}) RememberPlayedGame(cfg, id);
    EXPECT_EQ(ReadLastPlayed(cfg), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(ForgetPlayedGame(cfg, 2));
    EXPECT_FALSE(ForgetPlayedGame(cfg, 2));
    EXPECT_EQ(ReadLastPlayed(cfg), (std::vector<int>{1, 3}));
    const std::vector<std::string> stored = ReadRecentList(cfg, kLastPlayedSection);
    EXPECT_EQ(stored[0], "0001");
    EXPECT_EQ(stored[1], "0003");
    EXPECT_EQ(stored[2], "");
    for (int n = 1; n <= 25; ++n) RememberGameNumber(cfg, std::to_string(n));
    const auto numbers = ReadGameNumbers(cfg);
    ASSERT_EQ(numbers.size(), 20u);
    EXPECT_EQ(numbers.front(), "25");
    EXPECT_EQ(numbers.back(), "6");
}

TEST(RecentListsTest, NormalizesTypedNumbers) {
    struct Case {
        const char* typed;
        std::optional<std::string> number;
    };
    const Case cases[] = {
        {"42", "0000000000042"},
        {"  42", "0000000000042"},
        {"1234567890123", "1234567890123"},
        {"0", "0000000000000"},
        {"12345678901234", std::nullopt},
        {"4 2", std::nullopt},
        {"-42", std::nullopt},
        {"", std::nullopt},
        {"x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeGameNumber(c.typed), c.number) << c.typed;
}

LogEntry Game(int id, const std::string& number, bool won, const std::string& date,
              const std::string& player = "Ann") {
    LogEntry e;
    e.date = date;
    e.timeOfDay = "10:00:00";
    e.gameId = id;
    e.variantName = id == 18 ? "Spider" : "Klondike";
    e.player = player;
    e.won = won;
    e.gameNumber = number;
    return e;
}

TEST(PlayedDealsTest, LostDealsListsEachNeverWonNumberOnceNewestFirst) {
    const TempFolder folder;
    const auto log = folder / "Stat_log.dat";
    AppendLogRecord(log, Game(18, "0000000000123", false, "20240101"));
    AppendLogRecord(log, Game(18, "0000000000777", false, "20240102", "Bob"));
    AppendLogRecord(log, Game(18, "0000000000123", false, "20240103"));
    AppendLogRecord(log, Game(0, "0000000000555", false, "20240104"));
    AppendLogRecord(log, Game(18, "0000000000555", false, "20240105"));
    AppendLogRecord(log, Game(18, "0000000000555", true, "20240106", "Bob"));
    const std::vector<PlayedDeal> lost = LostDeals(log, 18);
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0].gameNumber, "0000000000123");
    EXPECT_EQ(lost[0].date, "20240103");
    EXPECT_EQ(lost[1].gameNumber, "0000000000777");
    EXPECT_EQ(lost[1].player, "Bob");
    EXPECT_EQ(LostDeals(log, 0).size(), 1u) << "a number is lost per variant";
}

TEST(PlayedDealsTest, PreviousGamesAreTheLastHundredNewestFirst) {
    const TempFolder folder;
    const auto log = folder / "Stat_log.dat";
    for (int n = 1; n <= 105; ++n)
        AppendLogRecord(log, Game(0, std::to_string(n), n % 2 == 0, "20240101"));
    const auto games = PreviousGames(log);
    ASSERT_EQ(games.size(), 100u);
    EXPECT_EQ(games.front().gameNumber, "105");
    EXPECT_FALSE(games.front().won);
    EXPECT_EQ(games.back().gameNumber, "6");
    EXPECT_TRUE(games.back().won);
    EXPECT_TRUE(PreviousGames(folder / "missing.dat").empty());
}

TEST(PlayMarksTest, WonPlayedAndNeverPlayedPerPlayer) {
    const TempFolder folder;
    const auto stat = folder / "STAT.DAT";
    WriteBytes(
        stat,
        "[Version]\r\nVersion=0300\r\n"
        "[0001]\r\nAnn=000002 000001 000002 000001 000000 000001 000000000100 000000000000\r\n"
        "Bob=000000 000003 000000 000003 000000 000003 000000000000 000000000000\r\n"
        "[0018]\r\nAnn=000000 000004 000000 000004 000000 000004 000000000000 000000000000\r\n"
        "[0005]\r\nAnn=000000 000000 000000 000000 000000 000000 000000000000 000000000000\r\n");
    SessionSlots slots;
    slots.write(slot::PlayerName, 30, "Ann");
    slots.write(slot::CurrentGame, 4, "264");
    PlayMarks ann(stat, "Ann", slots);
    EXPECT_EQ(ann.of(1), PlayMark::Won);
    EXPECT_EQ(ann.of(18), PlayMark::NotWon);
    EXPECT_EQ(ann.of(5), PlayMark::NeverPlayed) << "an all-zero record";
    EXPECT_EQ(ann.of(264), PlayMark::NeverPlayed);
    EXPECT_EQ(PlayMarks(stat, "Bob", slots).of(1), PlayMark::NotWon);
    // The session of the current player's current variant counts before it is written.
    slots.write(slot::SessionWon, 4, "0001");
    EXPECT_EQ(ann.of(264), PlayMark::Won);
    EXPECT_EQ(PlayMarks(stat, "Bob", slots).of(264), PlayMark::NeverPlayed);
    // A record that changed on disk is read again.
    WriteBytes(stat,
               "[0018]\r\nAnn=000001 000004 000001 000004 000001 000000 000000000000 "
               "000000000000\r\n");
    ann.refresh(18);
    EXPECT_EQ(ann.of(18), PlayMark::Won);
    EXPECT_EQ(MarkSuffix(PlayMark::NotWon), "_NOWIN");
    EXPECT_EQ(MarkSuffix(PlayMark::Plain), "");
}

}  // namespace
}  // namespace cardvale
