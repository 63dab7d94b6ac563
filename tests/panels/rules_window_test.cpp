// The rules window: the variant's page from the program folder, titled with its name, and a
// message naming the file when the page is missing.

#include "ui/rules_window.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "util/test_files.h"

namespace cardvale {
namespace {

TEST(RulesWindowTest, ShowsThePageOfTheCurrentVariant) {
    Context ctx;
    ctx.paths.programDir = CARDVALE_PROGRAM_DIR;
    ctx.catalogue = &testing::ShippedCatalogue();
    ctx.slots.write(slot::CurrentGame, 4, "0");
    ctx.slots.write(slot::GameName, 50, "Klondike");
    RulesWindow window(ctx, nullptr);
    ASSERT_TRUE(window.showRules()) << window.problem().toStdString();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Klondike");
    EXPECT_TRUE(window.problem().isEmpty());
    const QString text = window.browser()->toPlainText();
    EXPECT_TRUE(text.contains("The best-known patience of all")) << text.toStdString();
    EXPECT_TRUE(text.contains("How to win"));
    testing::SaveScreenshot(window.grab().toImage(), "rules_window_klondike");

    // Another variant by its id: the name comes from the catalogue.
    ctx.slots.write(slot::GameName, 50, "");
    ASSERT_TRUE(window.showRules(18));
    EXPECT_EQ(window.windowTitle(), "Spider");
    EXPECT_FALSE(window.browser()->toPlainText().contains("The best-known patience of all"));
}

TEST(RulesWindowTest, AMissingPageIsNamedInTheWindow) {
    testing::TempFolder program;
    Context ctx;
    ctx.paths.programDir = program.path();
    ctx.slots.write(slot::CurrentGame, 4, "7");
    ctx.slots.write(slot::GameName, 50, "Westcliff");
    RulesWindow window(ctx, nullptr);
    EXPECT_FALSE(window.showRules());
    EXPECT_EQ(window.windowTitle(), "Westcliff");
    const QString expectedFile =
        QString::fromStdString((program.path() / "rules" / "0007.html").string());
    EXPECT_TRUE(window.problem().contains(expectedFile)) << window.problem().toStdString();
    EXPECT_EQ(window.browser()->toPlainText(), window.problem());

    // A page found afterwards replaces the message.
    std::filesystem::create_directories(program.path() / "rules");
    testing::WriteBytes(program.path() / "rules" / "0007.html",
                        "<html><body><p>Westcliff is played like this.</p></body></html>");
    EXPECT_TRUE(window.showRules());
    EXPECT_TRUE(window.problem().isEmpty());
    EXPECT_EQ(window.browser()->toPlainText(), "Westcliff is played like this.");
}

}  // namespace
}  // namespace cardvale
