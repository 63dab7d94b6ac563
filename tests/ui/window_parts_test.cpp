// The parts of the window that stand on their own: the host's file filters and message texts,
// the pause screen's gliding title, and a start-up without its files.

#include <QImage>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "ui/pause_screen.h"
#include "window_fixture.h"

namespace cardvale::testing {
namespace {

TEST(WindowHostTexts, FileFiltersBecomeDialogFilters) {
    const struct {
        const char* engine;
        const char* dialog;
    } cases[] = {
        {"Cardvale Game (*.gam)|*.gam", "Cardvale Game (*.gam)"},
        {"Cardvale Game (*.gam)|*.GAM", "Cardvale Game (*.gam)"},
        {"Pictures|*.bmp;*.jpg", "Pictures (*.bmp *.jpg)"},
        {"Games|*.gam|All files|*.*", "Games (*.gam);;All files (*.*)"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowHost::DialogFilter(c.engine).toStdString(), c.dialog) << c.engine;
}

TEST(WindowHostTexts, EngineLineBreaksShowAsLines) {
    EXPECT_EQ(WindowHost::MessageText("Cannot find file:\r/x/GAMES.DAT\rCopy").toStdString(),
              "Cannot find file:\n/x/GAMES.DAT\nCopy");
    EXPECT_EQ(WindowHost::MessageText("a\r\nb").toStdString(), "a\nb");
}

QImage Picture(int width, int height, QRect ink) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x) image.setPixel(x, y, qRgb(250, 240, 200));
    return image;
}

// The title glides from the start of the line's lettering until its own lettering ends where
// the line's does, and back, 3 pixels a step.
TEST(PauseScreenTitle, GlidesAcrossTheLineAndTurnsAtEitherEnd) {
    QWidget parent;
    parent.resize(800, 600);
    PauseScreen screen(&parent);
    screen.setPictures(Picture(360, 90, QRect(130, 10, 100, 70)),
                       Picture(360, 40, QRect(20, 5, 320, 30)));
    screen.start();
    const int lineLeft = screen.lineRect().left();
    const int start = screen.titleLeft();
    EXPECT_EQ(start + 130, lineLeft + 20);
    const int end = lineLeft + 339 - 229;
    int lowest = start, highest = start, turns = 0, direction = 1, previous = start;
    for (int i = 0; i < 200; ++i) {
        screen.step();
        const int now = screen.titleLeft();
        EXPECT_LE(std::abs(now - previous), PauseScreen::kStepPixels);
        if ((now - previous) * direction < 0) {
            ++turns;
            direction = -direction;
        }
        lowest = std::min(lowest, now);
        highest = std::max(highest, now);
        previous = now;
    }
    EXPECT_EQ(lowest, start);
    EXPECT_EQ(highest, end);
    EXPECT_GE(turns, 2);
    // Both pictures lie 15 pixels apart, and not lower than 100 pixels from the top.
    EXPECT_EQ(screen.lineRect().top() - screen.titleRect().bottom() - 1, 15);
    EXPECT_LE(screen.titleRect().top(), 100);
}

TEST(PauseScreenTitle, MissingPicturesAreDrawnAsText) {
    QWidget parent;
    parent.resize(640, 480);
    PauseScreen screen(&parent);
    screen.setPictures(QImage(), QImage());
    screen.start();
    const QImage image = screen.grab().toImage();
    int bright = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) bright += qGray(image.pixel(x, y)) > 200;
    EXPECT_GT(bright, 100);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Without its picture library, or without its catalogue, the program cannot start; the window
// says which file is missing.
TEST_F(WindowTest, StartingWithoutTheProgramFilesNamesTheMissingFile) {
    const std::filesystem::path program = dataDir() / "Program Files" / "Cardvale";
    std::filesystem::create_directories(program);
    const auto initialiseWith = [&](const std::filesystem::path& folder) {
        MainWindow bare;
        bare.context().paths.programDir = folder;
        bare.context().paths.dataDir = dataDir();
        bare.host().setMessageSink([](std::string_view) {});
        return bare.initialise().toStdString();
    };
    EXPECT_EQ(initialiseWith(program), "Can't find/load " + Lower((program / "SOL.RGF").string()));
    std::filesystem::copy_file(std::filesystem::path(CARDVALE_PROGRAM_DIR) / "SOL.RGF",
                               program / "SOL.RGF");
    const std::string missingCatalogue = initialiseWith(program);
    EXPECT_EQ(missingCatalogue.rfind("Cannot find file:\r" + (program / "GAMES.DAT").string(), 0),
              0u)
        << missingCatalogue;
}

TEST_F(WindowTest, ABrokenPictureLibraryIsNamedWithTheReason) {
    const std::filesystem::path program = dataDir() / "prog";
    std::filesystem::create_directories(program);
    {
        std::ofstream out(program / "SOL.RGF", std::ios::binary);
        out << "not a library";
    }
    MainWindow bare;
    bare.context().paths.programDir = program;
    bare.context().paths.dataDir = dataDir();
    const std::string text = bare.initialise().toStdString();
    EXPECT_EQ(text.rfind("Can't find/load " + Lower((program / "SOL.RGF").string()) + "\n", 0), 0u)
        << text;
    EXPECT_GT(text.size(), ("Can't find/load " + (program / "SOL.RGF").string() + "\n").size());
}

}  // namespace
}  // namespace cardvale::testing
