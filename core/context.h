#pragma once
// Everything one running game works on, gathered so a test can build a fresh one.

#include <filesystem>
#include <random>
#include <vector>

#include "core/host.h"
#include "core/piles.h"
#include "core/slots.h"
#include "rules/game_object.h"
#include "rules/rule_record.h"

namespace cardvale {

// Engine state of the move under way and of the current game that the game object does not
// hold.
struct PlayState {
    // True while a single card (not a group) is moving.
    bool singleCard = true;
    // The Draw of a game with limited deals was used in this game.
    bool drawUsed = false;
    // Building order of the tableau reversed by the player (method 149).
    bool orderReversed = false;
    // Event codes of the undo steps of this game (1 a tableau move of family 23, 4 a Draw, ...).
    std::vector<int> stepEvents;
};

struct Paths {
    // Shipped files: GAMES.DAT, solr.dat, solp.dat, the picture library.
    std::filesystem::path programDir;
    // The player's settings, records and saved games.
    std::filesystem::path dataDir;
};

struct Context {
    Table table;
    RuleRecord rules;
    MainGame game;
    SessionSlots slots;
    PlayState play;
    Paths paths;
    Host* host = &quietHost;
    // The general random generator (new game numbers, the random deal type); seeded from the
    // clock by the program, fixed by tests.
    std::mt19937 random{0};

    Context() = default;
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    int param(int n) const { return rules.at(n); }
    int state(int n) const { return game.get(n); }

private:
    Host quietHost;
};

}  // namespace cardvale
