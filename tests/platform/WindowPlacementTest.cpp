#include "platform/DirectDraw.h"
#include "platform/Window.h"
#include "platform/sdl/SdlWindowTable.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

constexpr const char *CLASS_NAME = "placement test";
constexpr uint32_t FRAMED = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int32_t WIDTH = 808;
constexpr int32_t HEIGHT = 632;

LRESULT ignoreMessages(HWND, UINT, WPARAM, LPARAM) { return 0; }

// On X11 a renderer made for a hidden window may make it anew at the place
// it was created; SDL's dummy driver never does, so the test moves the
// window back there itself before the presentation is made.
TEST(WindowPlacement, MakingThePresentationKeepsWhereTheWindowWasPut) {
  WNDCLASSA windowClass;
  windowClass.lpfnWndProc = ignoreMessages;
  windowClass.lpszClassName = CLASS_NAME;
  ASSERT_TRUE(RegisterClassA(&windowClass));
  HWND window =
      CreateWindowExA(0, CLASS_NAME, "", FRAMED, 100, 100, WIDTH, HEIGHT);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(MoveWindow(window, 240, 149, WIDTH, HEIGHT));
  SDL_Window *shown = SdlWindowTable::instance().find(window)->window;
  RECT frame;
  AdjustWindowRectEx(&frame, FRAMED, 0);
  SDL_SetWindowPosition(shown, 100 - frame.left, 100 - frame.top);

  IDirectDraw7 *device = nullptr;
  ASSERT_EQ(DirectDrawCreate(&device), DD_OK);
  ASSERT_EQ(device->SetCooperativeLevel(window, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC2 description;
  description.dwSize = DDSURFACEDESC2_SIZE;
  description.dwFlags = DDSD_CAPS;
  description.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7 *primary = nullptr;
  ASSERT_EQ(device->CreateSurface(&description, &primary), DD_OK);

  int x = 0;
  int y = 0;
  SDL_GetWindowPosition(shown, &x, &y);
  EXPECT_EQ(x, 240 - frame.left);
  EXPECT_EQ(y, 149 - frame.top);

  primary->Release();
  device->Release();
  DestroyWindow(window);
  UnregisterClassA(CLASS_NAME);
}

} // namespace
