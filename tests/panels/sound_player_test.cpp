// The sound player: sounds of the library by name, "Shuffle" looping, a name without a sound
// silencing the one that plays, and nothing at all without a library.

#include "ui/sound_player.h"

#include <gtest/gtest.h>
#include <QFile>

#include "panel_fixture.h"
#include "play/moves.h"
#include "table/draw/resource_images.h"

namespace cardvale {
namespace {

TEST(SoundPlayerTest, PlaysANamedSoundOfTheLibraryFromItsOwnCopy) {
    SoundPlayer player;
    player.setLibrary(&testing::ShippedLibrary());
    player.play("card_up");
    EXPECT_EQ(player.currentName(), "CARD_UP");
    EXPECT_FALSE(player.looping());
    const QString file = player.soundFile("Card_up");
    ASSERT_FALSE(file.isEmpty());
    QFile copy(file);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray bytes = copy.readAll();
    EXPECT_TRUE(bytes.startsWith("RIFF"));
    EXPECT_EQ(bytes, ResourceBytes(testing::ShippedLibrary(), "Card_up"));
}

TEST(SoundPlayerTest, ShuffleLoopsUntilTheStopNameOrStop) {
    SoundPlayer player;
    player.setLibrary(&testing::ShippedLibrary());
    player.play("Shuffle");
    EXPECT_EQ(player.currentName(), "SHUFFLE");
    EXPECT_TRUE(player.looping());
    // The engine ends a looping sound by playing a name no sound bears.
    player.play(kStopSound);
    EXPECT_EQ(player.currentName(), "");
    EXPECT_FALSE(player.looping());
    EXPECT_TRUE(player.soundFile(kStopSound).isEmpty());

    player.play("Redeal");
    EXPECT_TRUE(player.looping());
    player.play("Won");
    EXPECT_EQ(player.currentName(), "WON");
    EXPECT_FALSE(player.looping());
    player.stop();
    EXPECT_EQ(player.currentName(), "");
}

TEST(SoundPlayerTest, WithoutALibraryOrForAnUnknownNameNothingPlays) {
    SoundPlayer player;
    player.play("Shuffle");
    EXPECT_EQ(player.currentName(), "");
    EXPECT_TRUE(player.soundFile("Shuffle").isEmpty());
    player.setLibrary(&testing::ShippedLibrary());
    player.play("No_Such_Sound");
    EXPECT_EQ(player.currentName(), "");
    // A picture is no sound.
    player.play("SUIT_HEARTS");
    EXPECT_EQ(player.currentName(), "");
    EXPECT_TRUE(player.soundFile("SUIT_HEARTS").isEmpty());
}

}  // namespace
}  // namespace cardvale
