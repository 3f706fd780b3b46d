// The sound player that loads Qt Multimedia with the first sound.
#include "desktop/ports/sound.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

TEST(LazySoundPlayer, LoadsTheModuleOnlyForASoundThatCanPlay) {
    LazySoundPlayer player;
    player.playWave("/nonexistent/bell.wav");  // silence either way
    EXPECT_FALSE(player.loaded());
    player.tone(1000, 10);
    EXPECT_TRUE(player.loaded());

    LazySoundPlayer withoutModule("/nonexistent/quillory-sound.so");
    withoutModule.tone(1000, 10);
    withoutModule.tone(1000, 10);  // tried once, then silent
    EXPECT_FALSE(withoutModule.loaded());
}

}  // namespace
}  // namespace quillory
