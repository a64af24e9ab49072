/*
 * Tests how a display sets up its device and surfaces, and what it falls back to when a step
 * fails. A display subclass hands out fake devices that share one script: the script says how they
 * answer and records what they were asked. Each test fills in the script, opens the display, and
 * then compares the recorded requests, the display's state and the quit message, if one was
 * posted.
 */
#include "engine/platform/Display.h"
#include "platform/MemoryDirectDrawSurface.h"
#include "platform/MessageQueue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace {

// What the fake devices of one display were asked, and how they answer.
struct DeviceScript {
  uint32_t desktopBits = 32;
  // Results of the primary-surface attempts in turn; success once used up.
  std::deque<HRESULT> primaryResults;

  int devicesMade = 0;
  std::vector<uint32_t> primaryAttempts;
  std::vector<uint32_t> cooperativeLevels;
  std::vector<uint32_t> modeBits;
};

// Counts references as a COM object does, starting with the one that belongs to whoever asked for
// the device.
class FakeDirectDraw : public IDirectDraw7 {
public:
  explicit FakeDirectDraw(DeviceScript &script) : script(script) {}

  uint32_t AddRef() override { return ++references; }
  uint32_t Release() override {
    // The count is copied first, because the member is gone once the object has deleted itself.
    uint32_t left = --references;
    if (left == 0) {
      delete this;
    }
    return left;
  }
  HRESULT GetDisplayMode(DDSURFACEDESC2 *mode) override {
    mode->ddpfPixelFormat.dwRGBBitCount = script.desktopBits;
    return DD_OK;
  }
  HRESULT SetCooperativeLevel(HWND, uint32_t flags) override {
    script.cooperativeLevels.push_back(flags);
    return DD_OK;
  }
  HRESULT SetDisplayMode(uint32_t, uint32_t, uint32_t bits) override {
    script.modeBits.push_back(bits);
    // Surfaces created after a mode change get the new depth.
    modeBits = bits;
    return DD_OK;
  }
  HRESULT CreateSurface(DDSURFACEDESC2 *description,
                        IDirectDrawSurface7 **surface) override {
    // Only primary surfaces are recorded and can be made to fail; other requests succeed at once.
    if ((description->dwCaps & DDSCAPS_PRIMARYSURFACE) != 0) {
      script.primaryAttempts.push_back(description->dwCaps);
      if (!script.primaryResults.empty()) {
        HRESULT result = script.primaryResults.front();
        script.primaryResults.pop_front();
        // Negative results are failures and leave the caller's pointer untouched. A success code
        // in the queue goes on to create the surface.
        if (result < 0) {
          return result;
        }
      }
    }
    *surface = new MemoryDirectDrawSurface(800, 600, modeBits);
    return DD_OK;
  }

private:
  // Private, so the object can end only through Release.
  ~FakeDirectDraw() override = default;
  DeviceScript &script;
  uint32_t references = 1;
  // Starts at the desktop's depth. It reads the script member, which therefore has to be declared
  // before it.
  uint32_t modeBits = script.desktopBits;
};

class ScriptedDisplay : public Display {
public:
  // The script is only referred to, so it must outlive the display and its devices.
  explicit ScriptedDisplay(DeviceScript &script) : script(script) {}

protected:
  HRESULT createDevice(IDirectDraw7 **device) override {
    ++script.devicesMade;
    *device = new FakeDirectDraw(script);
    return DD_OK;
  }

private:
  DeviceScript &script;
};

// The quit message's exit code, or -1 when none was posted.
int64_t quitCode() {
  int64_t code = -1;
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      code = message.wParam;
    }
  }
  return code;
}

class DisplaySetup : public ::testing::Test {
protected:
  void SetUp() override {
    // Without these variables the tests do not depend on a running X11 or Wayland server.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Throws away a quit message left by an earlier test.
    quitCode();
  }
  RefPtr<ScriptedDisplay> open(bool fullscreen) {
    RefPtr<ScriptedDisplay> display(new ScriptedDisplay(script));
    display->open("Setup test", 0, 0, 800, 600, fullscreen, 0);
    return display;
  }
  DeviceScript script;
};

TEST_F(DisplaySetup, AWindowOnA24BitDesktopBecomesFullScreenAt16Bits) {
  script.desktopBits = 24;
  RefPtr<ScriptedDisplay> display = open(false);
  EXPECT_TRUE(display->isFullscreen());
  EXPECT_EQ(display->getDepthBytes(), 2);
  // The windowed attempt uses up one device, and the full-screen set-up starts over with a second.
  EXPECT_EQ(script.devicesMade, 2);
  EXPECT_EQ(script.cooperativeLevels.back(),
            DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  EXPECT_EQ(script.modeBits, std::vector<uint32_t>{16});
  ASSERT_NE(display->getBackBuffer(), nullptr);
  // 16 bits are 2 bytes, so a row of 800 pixels takes 1600.
  EXPECT_EQ(display->getBackBuffer()->getPitch(), 800 * 2);
  EXPECT_EQ(quitCode(), -1);
  display->destroyWindow();
}

TEST_F(DisplaySetup, PrimarySurfaceAttemptsFallBackInTheirOrder) {
  struct Case {
    const char *name;
    bool fullscreen;
    std::deque<HRESULT> results;
    std::vector<uint32_t> attempts;
    int64_t quitCode;
    bool built;
  };
  // Each failure in the queue uses up one attempt, and the next one succeeds because the queue is
  // empty. Two failures followed by a third attempt therefore end well. In "windowed, nothing
  // works" no third attempt follows the two failures, so no canvas is built and the exit code is
  // 1.
  const Case cases[] = {
      {"windowed, first try", false, {}, {0x4200}, -1, true},
      {"windowed, no hardware",
       false,
       {DDERR_NODIRECTDRAWHW, DDERR_NODIRECTDRAWHW},
       {0x4200, 0xA00, 0xA02},
       -1,
       true},
      {"windowed, out of video memory",
       false,
       {DDERR_OUTOFVIDEOMEMORY, DDERR_GENERIC},
       {0x4200, 0xA00, 0x200},
       -1,
       true},
      // The device is taken: the warning quits even though a later
      // attempt succeeds.
      {"windowed, device taken",
       false,
       {DDERR_NOEXCLUSIVEMODE},
       {0x4200, 0x200},
       1,
       true},
      {"windowed, nothing works",
       false,
       {DDERR_GENERIC, DDERR_GENERIC},
       {0x4200, 0x200},
       1,
       false},
      {"full screen, no flipping",
       true,
       {DDERR_NOFLIPHW},
       {0x4200, 0x4200},
       -1,
       true},
      {"full screen, no hardware",
       true,
       {DDERR_NODIRECTDRAWHW},
       {0x4200, 0xA00},
       -1,
       true},
      // Two full-screen tries, then the windowed attempts.
      {"full screen, falls back to the windowed set-up",
       true,
       {DDERR_GENERIC, DDERR_GENERIC},
       {0x4200, 0x4200, 0x4200},
       -1,
       true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so the log starts empty for each case and the fixture's script object
    // stays the one that displays refer to.
    script = DeviceScript();
    script.primaryResults = c.results;
    RefPtr<ScriptedDisplay> display = open(c.fullscreen);
    EXPECT_EQ(script.primaryAttempts, c.attempts);
    // Read before the window is destroyed, so that only messages from the opening count.
    EXPECT_EQ(quitCode(), c.quitCode);
    // The canvas stands for a completed set-up.
    EXPECT_EQ(display->getCanvas() != nullptr, c.built);
    display->destroyWindow();
  }
}

} // namespace
