#pragma once

#include "engine/core/FrameRateOverlay.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Surface.h"
#include "engine/platform/CloseRequestHandler.h"
#include "engine/platform/WindowListenerList.h"
#include "platform/DirectDraw.h"
#include "platform/WindowTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// The program's one window and its presentation device: an 800x600 picture
// in a framed window at the desktop's depth, or full screen. Scenes draw on
// the back buffer's canvas, which the display presents once per frame as a
// task; every window message goes to the window listeners first. Switching
// between window and full screen rebuilds window, device, surfaces and
// canvas, so the canvas is fetched anew each frame.
class Display : public Task, public FrameRateOverlay {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Opens the display, centred on the screen, and shows it.
  static void create(const std::string &title, int32_t width, int32_t height,
                     bool fullscreen, int32_t requestedDepth, int32_t iconId);
  static Display *instance();
  static void releaseInstance();

  ~Display() override;

  void update(uint32_t elapsedMilliseconds) override;

  virtual void open(const std::string &title, int32_t x, int32_t y,
                    int32_t width, int32_t height, bool fullscreen,
                    int32_t requestedDepth);
  // Window, device, surfaces and canvas; a failure shows the error box and
  // quits with a failure code.
  virtual bool build();
  virtual void show();
  virtual void present();
  virtual void adjustWindowSize();
  virtual void destroyWindow();

  // The canvas every scene draws on this frame; null while the display has
  // no surfaces.
  Canvas *getCanvas() const { return canvas.get(); }
  Surface *getPrimarySurface() const { return primary.get(); }
  Surface *getBackBuffer() const { return backBuffer.get(); }
  IDirectDraw7 *getDirectDraw() const { return directDraw; }
  HWND getWindow() const { return window; }
  void setTitle(const std::string &title) { this->title = title; }
  const std::string &getTitle() const { return title; }

  // F9 shows or hides the frame counter.
  virtual void onKeyDown(uint32_t virtualKey);
  bool isRecreating() const { return recreating; }
  virtual void recreate();
  int32_t getX() const { return x; }
  int32_t getY() const { return y; }

  bool isFullscreen() const { return fullscreen; }
  void setFullscreenFlag(bool fullscreen) { this->fullscreen = fullscreen; }
  // Rebuilds in the other mode and tells the listeners; nothing when the
  // mode is already the one asked for.
  virtual void setFullscreen(bool fullscreen);
  void toggleFullscreen() { setFullscreen(!isFullscreen()); }
  bool isWindowAllowed() const { return windowAllowed; }
  void minimize();
  bool isInactive() const { return inactive; }
  void setInactive(bool inactive) { this->inactive = inactive; }
  int32_t getDepthBytes() const { return depthBytes; }
  void setRequestedDepth(int32_t depth) { requestedDepth = depth; }

  void setSize(int32_t width, int32_t height);
  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }
  WindowListenerList *getWindowListenerList() const {
    return windowListeners.get();
  }
  void setIconId(int32_t iconId) { this->iconId = iconId; }
  int32_t getIconId() const { return iconId; }

  // 0 hides the pointer; 1 busy, 2 arrow, 3 hand, 4 help, 5 wait, 6 text
  // beam; any other kind the arrow.
  void setCursorShape(int32_t kind);
  HCURSOR getCursor() const { return lastCursor; }
  void setCursor();

  void setCloseRequestHandler(CloseRequestHandler *handler) {
    closeRequestHandler = handler;
  }

  bool showFps() const override { return fpsShown; }
  void addTextLine(const std::string &line) override;

  // The input dispatchers read it directly.
  bool focused = true;

protected:
  // The presentation device; tests put one of their own in its place.
  virtual HRESULT createDevice(IDirectDraw7 **device);
  HWND createWindow();
  HWND createFramedWindow();
  HWND createPopupWindow();
  HRESULT createWindowedSurfaces();
  HRESULT createFullscreenSurfaces(int32_t backBufferCount);
  HRESULT createDirectDraw();
  HRESULT setupWindowed();
  HRESULT setupFullscreen();
  HRESULT createPrimarySurface(uint32_t capabilities);
  HRESULT createBackBuffer();
  // Wraps the primary surface, then makes and wraps the back buffer.
  HRESULT wrapPresentation();
  // A 16- or 32-bit surface by the picture's depth; null for other depths
  // or when the surface cannot describe itself.
  Surface *wrapSurface(IDirectDrawSurface7 *surface);
  void createListenerList();
  void createCanvas();

private:
  static LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam);
  LRESULT handleMessage(HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam);
  void handleSize(WPARAM kind);
  void releasePresentation();
  void notify(UINT notification, WPARAM wParam);
  void fail(const char *text, const char *caption, UINT icon);

  int32_t depthBytes = 0;
  int32_t requestedDepth = 0;
  HWND window = nullptr;
  RefPtr<WindowListenerList> windowListeners;
  WNDCLASSA windowClass;
  IDirectDraw7 *directDraw = nullptr;
  // The device's surfaces, presented through, and the same wrapped for
  // drawing.
  IDirectDrawSurface7 *primarySurface = nullptr;
  IDirectDrawSurface7 *backSurface = nullptr;
  RefPtr<Surface> primary;
  RefPtr<Surface> backBuffer;
  RefPtr<Canvas> canvas;
  std::string title;
  bool fullscreen = false;
  bool windowAllowed = true;
  bool recreating = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 640;
  int32_t height = 480;
  int32_t iconId = 0;
  HCURSOR lastCursor = nullptr;
  bool inactive = false;
  bool fpsShown = false;
  std::vector<std::string> textLines;
  CloseRequestHandler *closeRequestHandler = nullptr;
};
