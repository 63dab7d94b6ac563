#pragma once
// A game of the shipped catalogue set up for drawing: the picture library of the build, the
// card pictures of a size, and a painter over a plain screen, or a table widget in a window.

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/deal.h"
#include "core/game_flow.h"
#include "core/host.h"
#include "rules/catalogue.h"
#include "shipped_catalogue.h"
#include "table/draw/card_pictures.h"
#include "table/draw/screen.h"
#include "table/draw/table_painter.h"
#include "table/resource_library.h"
#include "ui/table_view.h"

namespace cardvale::testing {

inline constexpr int kKlondike = 0;
inline constexpr int kFreeCell = 1;
inline constexpr int kCanfield = 11;
inline constexpr int kSpider = 18;
inline constexpr int kPyramid = 264;
inline constexpr int kTriPeaks = 278;

inline std::filesystem::path ProgramDir() {
    return CARDVALE_PROGRAM_DIR;
}

inline std::shared_ptr<const ResourceLibrary> ShippedLibrary() {
    static const std::shared_ptr<const ResourceLibrary> library = [] {
        auto opened = ResourceLibrary::Open(ProgramDir() / "SOL.RGF");
        auto* found = std::get_if<ResourceLibrary>(&opened);
        EXPECT_NE(found, nullptr) << std::get<std::string>(opened);
        return found ? std::make_shared<const ResourceLibrary>(std::move(*found))
                     : std::make_shared<const ResourceLibrary>();
    }();
    return library;
}

// Writes a picture where the build keeps its screenshots; the name says what it shows.
inline void SaveScreenshot(const QImage& image, const std::string& name) {
    QDir().mkpath(CARDVALE_SCREENSHOT_DIR);
    image.save(QString::fromStdString(std::string(CARDVALE_SCREENSHOT_DIR) + "/" + name + ".png"));
}

// The slots of a player who chose this card size, the built-in look and a plain background
// (so that a pixel of the table is known), with animations off unless a test turns them on.
inline void ChooseLooks(Context& ctx, char size) {
    ctx.slots.write(slot::CardSize, 1, std::string(1, size));
    ctx.slots.write(slot::CardSet, 3, "001");
    ctx.slots.write(slot::CardBack, 3, "011");
    ctx.slots.write(slot::BackgroundDefault, 1, "N");
    ctx.slots.write(slot::BackgroundPicture, 4, "0");
    ctx.slots.write(47, 15, "32768");
    ctx.slots.write(135, 1, "N");
    ctx.slots.write(slot::CardAnimation, 1, "N");
    ctx.slots.write(slot::CardsShadowed, 1, "N");
    ctx.slots.write(slot::DealAnimation, 1, "N");
    ctx.slots.write(slot::RedealAnimation, 1, "N");
    ctx.slots.write(74, 2, "0");
    // The deal stays as dealt: autoplay would move the aces at once.
    ctx.play.autoplayOn = false;
}

inline void SetMetrics(Context& ctx, int width, int height) {
    TableMetrics& m = ctx.metrics;
    m.top = 0;
    m.bottom = height - 1;
    m.width = width;
    m.clientHeight = height;
    m.windowHeight = height + 100;
    m.statusHeight = 0;
    m.screenWidth = 1920;
    m.screenHeight = 1080;
    m.cardSize = ctx.slots.read(slot::CardSize, 1)[0];
}

// Sets up a variant and deals a fixed game number through the engine.
inline bool DealGame(Context& ctx, int gameId, const std::string& number) {
    ctx.catalogue = &ShippedCatalogue();
    ctx.paths.programDir = ProgramDir();
    ctx.game.set(gs::StatisticsDisabled, 1);
    ctx.slots.write(slot::PlayerName, 30, "Player 1");
    ctx.slots.write(slot::ScoringMode, 2, "01");
    ctx.slots.write(slot::CurrentGame, 4, std::to_string(gameId));
    ctx.slots.write(slot::GameNumber, kGameNumberWidth, number);
    return SetUpGame(ctx) && StartGame(ctx, true, false, kDealKeepNumber, false);
}

// A dealt game drawn off screen.
struct PaintedGame {
    Context ctx;
    CardPictures pictures;
    ImageScreen screen;
    TablePainter painter{ctx, pictures, screen};

    bool start(int gameId, char size, int width, int height,
               const std::string& number = "1234567") {
        ChooseLooks(ctx, size);
        SetMetrics(ctx, width, height);
        if (!DealGame(ctx, gameId, number)) return false;
        loadPictures();
        screen.image() = QImage(width, height, QImage::Format_RGB32);
        painter.resize(width, height);
        painter.relayoutAndRedraw(ctx.metrics);
        return true;
    }
    void loadPictures() {
        std::vector<std::string> messages;
        pictures.load(*ShippedLibrary(), ProgramDir(), ctx.paths.dataDir, LookFromSlots(ctx),
                      &messages);
        painter.picturesChanged();
        EXPECT_TRUE(messages.empty()) << messages.front();
    }
};

// What the engine asks of the window, handed to a table widget.
class ViewHost : public Host {
  public:
    TableView* view = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> messages;
    int beeps = 0;
    int redeals = 0;

    void showInfo(std::string_view text) override { messages.emplace_back(text); }
    void beep() override { ++beeps; }
    void playSound(std::string_view name) override { sounds.emplace_back(name); }
    void redrawPile(PileId pile) override { view->redrawPile(pile); }
    void redrawTable() override { view->redrawTable(); }
    void drawDeal(bool animated) override { view->drawDeal(animated); }
    void animateRedeal(PileId from, PileId to, int count) override {
        ++redeals;
        view->animateRedeal(from, to, count);
    }
    void playWinningAnimation() override { view->playWinningAnimation(); }
    void flyCard(CardCode card, int fromX, int fromY, int toX, int toY) override {
        view->flyCard(card, fromX, fromY, toX, toY);
    }
    void drawHintArrow(int fromX, int fromY, int toX, int toY) override {
        view->drawHintArrow(fromX, fromY, toX, toY);
    }
};

}  // namespace cardvale::testing
