#include <gtest/gtest.h>

#include "core/slots.h"

namespace cardvale {
namespace {

TEST(Slots, WidthCutsPadsAndTrims) {
    SessionSlots slots;
    EXPECT_EQ(slots.read(slot::SettingsFile, 20), "Cfg.dat");
    slots.write(slot::CurrentGame, 4, "18");
    EXPECT_EQ(slots.read(slot::CurrentGame, 4), "18");
    slots.write(slot::ShowTime, 1, "Yes");
    EXPECT_EQ(slots.read(slot::ShowTime, 1), "Y");
    slots.write(slot::PlayerName, 30, "   Ann  Lee");
    EXPECT_EQ(slots.read(slot::PlayerName, 30), "Ann  Lee");
    EXPECT_EQ(slots.read(slot::GameName, 50), "");
    // Neighbouring slots are left alone.
    EXPECT_EQ(slots.read(slot::CardAnimation, 1), "");
    EXPECT_EQ(slots.read(slot::CurrentGame, 4), "18");
}

TEST(Slots, AllThreeTextsAndGrowth) {
    SessionSlots slots;
    slots.write(251, 1, "N");
    slots.write(499, 1, "Y");
    slots.write(500 + 1, 3, "abc");
    const std::string path(200, 'p');
    slots.write(slot::BookmarkFile, 200, path);
    EXPECT_EQ(slots.read(slot::BookmarkFile, 200), path);
    EXPECT_EQ(slots.read(251, 1), "N");
    EXPECT_EQ(slots.read(499, 1), "Y");
    EXPECT_EQ(slots.read(501, 3), "abc");
    EXPECT_EQ(slots.read(249, 1), "");
}

TEST(Slots, SlotsFromOneThousandAreIgnored) {
    SessionSlots slots;
    slots.write(1000, 5, "hello");
    EXPECT_EQ(slots.read(1000, 5), "");
    EXPECT_EQ(slots.readNumber(1000, 5, -7), -7);
}

TEST(Slots, CompanionRegisters) {
    SessionSlots slots;
    slots.setFlag(flag::GameFinished, true);
    EXPECT_TRUE(slots.flag(flag::GameFinished));
    EXPECT_FALSE(slots.flag(10));
    slots.setCounter(0, 42);
    EXPECT_EQ(slots.counter(0), 42);
    slots.setTableValue(7, 13, -3);
    EXPECT_EQ(slots.tableValue(7, 13), -3);
    EXPECT_EQ(slots.tableValue(8, 0, 99), 99);
    slots.resetSessionCounters();
    EXPECT_EQ(slots.read(slot::SessionWon, 4), "0000");
}

}  // namespace
}  // namespace cardvale
