#include "platform/Icon.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// The window's icon is the staged picture next to the program, read once.
TEST(Icon, TheProgramsIconIsItsPictureAndOtherIdsHaveNone) {
  constexpr int32_t PROGRAM_ICON = 101;
  constexpr int ICON_SIZE = 64;
  HICON icon = LoadIconA(PROGRAM_ICON);
  ASSERT_NE(icon, nullptr);
  auto *surface = reinterpret_cast<SDL_Surface *>(icon);
  EXPECT_EQ(surface->w, ICON_SIZE);
  EXPECT_EQ(surface->h, ICON_SIZE);
  EXPECT_EQ(LoadIconA(PROGRAM_ICON), icon);
  EXPECT_EQ(LoadIconA(0), nullptr);
  EXPECT_EQ(LoadIconA(PROGRAM_ICON + 1), nullptr);
}

} // namespace
