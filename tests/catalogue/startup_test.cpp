// The engine's start-up: preferences, an empty table and the catalogue of the program folder,
// the forgotten variant, the version marker and the window caption.

#include "core/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../play/fake_host.h"
#include "core/preferences.h"
#include "tests/util/test_files.h"

namespace cardvale {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::WriteBytes;

class StartupTest : public ::testing::Test {
  protected:
    StartupTest() {
        fs::create_directories(program);
        fs::create_directories(data);
        fs::copy_file(fs::path(CARDVALE_PROGRAM_DIR) / "GAMES.DAT", program / "GAMES.DAT");
        ctx.paths.programDir = program;
        ctx.paths.dataDir = data;
        ctx.host = &host;
    }

    testing::TempFolder scratch;
    fs::path program = scratch / "program";
    fs::path data = scratch / "data";
    testing::FakeHost host;
    Context ctx;
    Catalogue catalogue;
};

TEST_F(StartupTest, AFirstStartLoadsTheCatalogueAndTheDefaults) {
    ctx.slots.setFlag(flag::GameInProgress, true);
    ctx.table.push(FilaPile(0), 5);
    EXPECT_EQ(MainInitialisation(ctx, catalogue), "");
    EXPECT_EQ(ctx.catalogue, &catalogue);
    EXPECT_FALSE(catalogue.variantList.empty());
    EXPECT_EQ(ctx.game.variantList, catalogue.variantList);
    EXPECT_FALSE(ctx.slots.flag(flag::GameInProgress));
    EXPECT_TRUE(ctx.slots.flag(7));
    EXPECT_EQ(ctx.slots.counter(1), -1);
    EXPECT_EQ(ctx.table.size(FilaPile(0)), 0);
    EXPECT_EQ(ctx.slots.read(slot::SessionWon, 4), "0000");
    EXPECT_EQ(ctx.state(gs::LoadedImageSet), 4);
    EXPECT_EQ(ctx.state(gs::AfterUndo), -1);
    EXPECT_TRUE(ctx.metrics.shadows);
    EXPECT_EQ(ctx.slots.read(slot::CurrentGame, 4), "0018");
    EXPECT_EQ(ReadBytes(program / "SOLV1400.DAT"), "Cardvale version: 14.00\r\n");
    EXPECT_EQ(WindowCaption(ctx), "Cardvale 2003 14.0  [Spider]  [Player 1]");
    ctx.slots.write(slot::GameNumber, 15, "123456");
    EXPECT_EQ(WindowCaption(ctx), "Cardvale 2003 14.0  [Spider]  [Player 1]  [123456]");
}

TEST_F(StartupTest, AVariantThatIsGoneIsForgotten) {
    WriteBytes(data / "Cfg.dat",
               "[Preference]\r\nUserDefault=Ann\r\nGame=8123\r\nGame_name=Mine\r\n"
               "Undo_Enabled=2\r\n");
    EXPECT_EQ(MainInitialisation(ctx, catalogue), "");
    EXPECT_EQ(ctx.slots.read(slot::CurrentGame, 4), "-001");
    EXPECT_EQ(ctx.slots.read(slot::GameName, 50), "");
    EXPECT_EQ(WindowCaption(ctx), "Cardvale 2003 14.0  []  [Ann]");
    EXPECT_EQ(
        host.callsOf("enableCommand"),
        (std::vector<std::string>{"enableCommand(mnuUndo, off)", "enableCommand(mnuRedo, off)"}));
}

TEST_F(StartupTest, AMissingCatalogueStopsTheStartWithItsMessage) {
    fs::remove(program / "GAMES.DAT");
    EXPECT_EQ(MainInitialisation(ctx, catalogue),
              "Cannot find file:\r" + (program / "GAMES.DAT").string() +
                  "\rCopy the file into the directory that above is specified\r"
                  "or reinstall the program.");
    EXPECT_EQ(ctx.catalogue, nullptr);
}

TEST(BeginStartUp, FindsTheFoldersBesideTheProgram) {
    testing::TempFolder scratch;
    WriteBytes(scratch / "GAMES.DAT", "");
    WriteBytes(scratch / "sol_fold.dat", (scratch / "mine").string() + "\r\n");
    Context ctx;
    ctx.slots.write(slot::CardSet, 3, "004");
    BeginStartUp(ctx, scratch.path(), nullptr);
    EXPECT_EQ(ctx.paths.programDir, scratch.path());
    EXPECT_EQ(ctx.paths.dataDir, scratch / "mine/");
    EXPECT_TRUE(fs::is_directory(ctx.paths.dataDir));
    EXPECT_EQ(ctx.slots.read(slot::CardSet, 3), "") << "the slots start afresh";
    EXPECT_EQ(PreferencesFile(ctx), scratch / "mine/Cfg.dat");
}

}  // namespace
}  // namespace cardvale
