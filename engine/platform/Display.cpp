/*
 * Owns the game's window and DirectDraw surfaces and copies the back buffer to the screen. Control
 * runs from create through open to build, which makes the listener list, the window, the device
 * with its surfaces, and last the canvas. A switch between window and full screen tears down all
 * but the listener list and builds again. Window messages come in through windowProcedure, go to
 * the listeners first and then to the display's own handling, which can itself start such a
 * rebuild.
 */
#include "engine/platform/Display.h"

#include "engine/graphics/SurfaceFactory.h"
#include "engine/platform/DisplayMode.h"
#include "engine/platform/OverlayText.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Icon.h"
#include "platform/MessageBox.h"
#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

#include <iterator>
#include <utility>

const TypeRecord Display::typeRecord{&Task::typeRecord};

namespace {

// Holds the reference taken in create until releaseInstance; while it is null, messages get the
// system's default handling.
Display *display = nullptr;

constexpr const char *CREATE_FAILED_TEXT =
    "Something went wrong with creating the game-window.\nThis game will "
    "quit now.";
constexpr const char *CREATE_FAILED_CAPTION = "Error";
constexpr const char *DEVICE_TAKEN_TEXT =
    "Unable to play the game. Possibly another game is running.\n(DirectX is "
    "already being used by different game)";
constexpr const char *DEVICE_TAKEN_CAPTION = "Warning";

// The program cannot go on without its window: it quits through its usual
// shutdown, and reports the failure to whoever started it.
constexpr int32_t FATAL_EXIT_CODE = 1;

// There is no sizing border, so the user cannot drag the window to another size.
constexpr uint32_t FRAMED_STYLE =
    WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr int32_t FRAMED_WINDOW_START = 100;
constexpr UINT WINDOW_CLASS_STYLE = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;

// Primary-surface capabilities, tried in turn when the one before fails.
constexpr uint32_t PRIMARY_IN_VIDEO_MEMORY = 0x4200;
constexpr uint32_t PRIMARY_IN_SYSTEM_MEMORY = 0xA00;
constexpr uint32_t PRIMARY_IN_SYSTEM_MEMORY_WITH_ALPHA = 0xA02;
constexpr uint32_t PRIMARY_ONLY = DDSCAPS_PRIMARYSURFACE;
constexpr uint32_t BACK_BUFFER_CAPABILITIES =
    DDSCAPS_SYSTEMMEMORY | DDSCAPS_OFFSCREENPLAIN;

constexpr int32_t INACTIVE_PAINT_SLEEP_MS = 10;
constexpr int32_t TEXT_LEFT = 10;
constexpr int32_t TEXT_TOP = 10;

constexpr int32_t CURSOR_HIDDEN = 0;
constexpr int32_t CURSOR_ARROW = 2;

// Kinds 1 to 6 index the table, so 3 gives the hand; others, such as 7 or -1, give the arrow.
int32_t cursorShapeOfKind(int32_t kind) {
  static constexpr int32_t SHAPES[] = {
      0, IDC_APPSTARTING, IDC_ARROW, IDC_HAND, IDC_HELP, IDC_WAIT, IDC_IBEAM};
  constexpr int32_t KINDS = static_cast<int32_t>(std::size(SHAPES));
  return kind > 0 && kind < KINDS ? SHAPES[kind] : IDC_ARROW;
}

// Clears the pointer before the release, so a second call finds null and does nothing.
template <typename T> void releaseInterface(T *&held) {
  if (T *old = std::exchange(held, nullptr)) {
    old->Release();
  }
}

} // namespace

void Display::create(const std::string &title, int32_t width, int32_t height,
                     bool fullscreen, int32_t requestedDepth, int32_t iconId) {
  // The global is set before open because creating the window already sends messages, which
  // windowProcedure passes to it. The icon also comes first, as createFramedWindow reads it.
  display = new Display;
  display->addRef();
  display->setIconId(iconId);
  display->open(title, 0, 0, width, height, fullscreen, requestedDepth);
  display->adjustWindowSize();
  display->show();
}

Display *Display::instance() { return display; }

void Display::releaseInstance() {
  if (display != nullptr) {
    // The global is null before the release, so if this destroys the window, its WM_DESTROY gets
    // the default handling and posts no quit.
    std::exchange(display, nullptr)->release();
  }
}

Display::~Display() {
  if (window != nullptr) {
    destroyWindow();
  }
  releasePresentation();
}

void Display::update(uint32_t) { present(); }

void Display::open(const std::string &title, int32_t x, int32_t y,
                   int32_t width, int32_t height, bool fullscreen,
                   int32_t requestedDepth) {
  setTitle(title);
  this->x = x;
  this->y = y;
  setSize(width, height);
  this->requestedDepth = requestedDepth;
  // The fit is judged by the outer size, with caption and frame. When it fails, the display starts
  // full screen and Alt+Enter is ignored later.
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, FRAMED_STYLE, 0);
  windowAllowed = DisplayMode::windowFits(
      GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
      outer.right - outer.left, outer.bottom - outer.top);
  this->fullscreen = fullscreen || !windowAllowed;
  build();
}

// The listener list must exist before the window, whose first messages are dispatched to it. On
// failure a quit is only queued and the callers carry on, so show and adjustWindowSize check for a
// null window.
bool Display::build() {
  createListenerList();
  window = createWindow();
  if (window != nullptr && createDirectDraw() >= 0) {
    createCanvas();
    return true;
  }
  fail(CREATE_FAILED_TEXT, CREATE_FAILED_CAPTION, MB_ICONERROR);
  return false;
}

void Display::fail(const char *text, const char *caption, UINT icon) {
  MessageBoxA(nullptr, text, caption, MB_OK | icon);
  PostQuitMessage(FATAL_EXIT_CODE);
}

void Display::show() {
  if (window != nullptr) {
    ShowWindow(window, SW_SHOWDEFAULT);
  }
}

void Display::createListenerList() {
  // A rebuild keeps the list, so listeners stay registered across a mode change.
  if (!windowListeners) {
    windowListeners = new WindowListenerList;
  }
}

HWND Display::createWindow() {
  return fullscreen ? createPopupWindow() : createFramedWindow();
}

HWND Display::createFramedWindow() {
  setCursorShape(CURSOR_ARROW);
  windowClass.hIcon = iconId != 0 ? LoadIconA(iconId) : nullptr;
  windowClass.style = WINDOW_CLASS_STYLE;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.lpszClassName = title.c_str();
  RegisterClassA(&windowClass);
  // This size counts as the outer one; the MoveWindow below enlarges it so that the client area
  // measures width by height.
  HWND created =
      CreateWindowExA(0, title.c_str(), title.c_str(), FRAMED_STYLE,
                      FRAMED_WINDOW_START, FRAMED_WINDOW_START, width, height);
  if (created == nullptr) {
    return nullptr;
  }
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, FRAMED_STYLE, 0);
  int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Centred across, a third of the free height from the top.
  MoveWindow(created, (screenWidth - outer.left - outer.right) / 2,
             (screenHeight - outer.top - outer.bottom) / 3,
             outer.right - outer.left, outer.bottom - outer.top);
  return created;
}

HWND Display::createPopupWindow() {
  // The arrow becomes the class's cursor.
  lastCursor = windowClass.hCursor = LoadCursorA(IDC_ARROW);
  windowClass.hIcon = nullptr;
  windowClass.style = WINDOW_CLASS_STYLE;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.lpszClassName = title.c_str();
  RegisterClassA(&windowClass);
  HWND created = CreateWindowExA(WS_EX_TOPMOST, title.c_str(), title.c_str(),
                                 WS_POPUP, 0, 0, width, height);
  // No message shows a class's cursor as the pointer comes over the window,
  // so the shape of the window left (a hand, the busy pointer) would stay
  // until the next press.
  if (created != nullptr) {
    setCursor();
  }
  return created;
}

HRESULT Display::createDevice(IDirectDraw7 **device) {
  return DirectDrawCreate(device);
}

// When the chosen mode turns a window into full screen, the method calls itself for the new
// window. fullscreen is then true, so that branch cannot be taken again.
HRESULT Display::createDirectDraw() {
  HRESULT result = createDevice(&directDraw);
  if (result < 0) {
    return result;
  }
  DDSURFACEDESC2 mode;
  mode.dwSize = DDSURFACEDESC2_SIZE;
  directDraw->GetDisplayMode(&mode);
  // Bits become bytes per pixel: a 32-bit desktop gives 4, a 16-bit one 2.
  auto desktopBytes =
      static_cast<int32_t>(mode.ddpfPixelFormat.dwRGBBitCount / 8);
  DisplayMode chosen =
      DisplayMode::onDesktop(fullscreen, requestedDepth, desktopBytes);
  if (chosen.fullscreen && !fullscreen) {
    // The window cannot show this desktop's pixels: it becomes the
    // full-screen popup, without a mode-change notification.
    recreating = true;
    // This releases the device too, so the nested call can create its own.
    destroyWindow();
    fullscreen = true;
    window = createWindow();
    recreating = false;
    return window != nullptr ? createDirectDraw() : DDERR_GENERIC;
  }
  requestedDepth = chosen.requestedDepth;
  depthBytes = chosen.depthBytes;
  return fullscreen ? setupFullscreen() : setupWindowed();
}

HRESULT Display::setupWindowed() {
  // DirectDraw needs a cooperative level before it creates surfaces.
  if (directDraw->SetCooperativeLevel(window, DDSCL_NORMAL) < 0) {
    return DDERR_GENERIC;
  }
  return createWindowedSurfaces();
}

HRESULT Display::setupFullscreen() {
  // Exclusive mode has to be set before the display mode changes. DDERR_HWNDALREADYSET only says
  // that the window was set before, so it passes.
  HRESULT result = directDraw->SetCooperativeLevel(
      window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  if (result < 0 && result != DDERR_HWNDALREADYSET) {
    return result;
  }
  result = directDraw->SetDisplayMode(static_cast<uint32_t>(width),
                                      static_cast<uint32_t>(height),
                                      static_cast<uint32_t>(depthBytes * 8));
  if (result < 0) {
    return result;
  }
  // The first attempt that succeeds ends the chain; if both fail, the windowed path with its
  // further fallbacks is tried in the mode just set.
  if (createFullscreenSurfaces(2) >= 0 || createFullscreenSurfaces(1) >= 0) {
    return DD_OK;
  }
  return createWindowedSurfaces();
}

// Only 2 and 4 bytes per pixel have a wrapper. Another depth, such as 3, gives null, which
// wrapPresentation reports as a failure.
Surface *Display::wrapSurface(IDirectDrawSurface7 *surface) {
  switch (depthBytes) {
  case 2:
    return makeDirectDrawSurface16(surface);
  case 4:
    return makeDirectDrawSurface32(surface);
  default:
    return nullptr;
  }
}

void Display::createCanvas() {
  canvas = backBuffer ? backBuffer->createCanvas() : nullptr;
}

HRESULT Display::createPrimarySurface(uint32_t capabilities) {
  // Drops the surface of an earlier attempt, so callers can retry with other capabilities without
  // leaking it.
  releaseInterface(primarySurface);
  DDSURFACEDESC2 description;
  description.dwSize = DDSURFACEDESC2_SIZE;
  description.dwFlags = DDSD_CAPS;
  description.dwCaps = capabilities;
  return directDraw->CreateSurface(&description, &primarySurface);
}

HRESULT Display::wrapPresentation() {
  primary = wrapSurface(primarySurface);
  if (!primary) {
    return DDERR_GENERIC;
  }
  HRESULT result = createBackBuffer();
  if (result < 0) {
    return result;
  }
  backBuffer = wrapSurface(backSurface);
  return backBuffer ? DD_OK : DDERR_GENERIC;
}

HRESULT Display::createBackBuffer() {
  if (depthBytes != 2 && depthBytes != 4) {
    return DDERR_GENERIC;
  }
  releaseInterface(backSurface);
  DDSURFACEDESC2 description;
  description.dwSize = DDSURFACEDESC2_SIZE;
  description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  description.dwCaps = BACK_BUFFER_CAPABILITIES;
  description.dwWidth = static_cast<uint32_t>(width);
  description.dwHeight = static_cast<uint32_t>(height);
  HRESULT result = directDraw->CreateSurface(&description, &backSurface);
  if (result == DDERR_OUTOFVIDEOMEMORY && !fullscreen) {
    result = directDraw->CreateSurface(&description, &backSurface);
  }
  return result;
}

HRESULT Display::createWindowedSurfaces() {
  HRESULT result = createPrimarySurface(PRIMARY_IN_VIDEO_MEMORY);
  if (result == DDERR_NOEXCLUSIVEMODE) {
    fail(DEVICE_TAKEN_TEXT, DEVICE_TAKEN_CAPTION, MB_ICONWARNING);
  }
  // Each step tests the result of the one before: full video memory leads to system memory,
  // DDERR_NODIRECTDRAWHW there to the variant with alpha, and a failure still left to a plain
  // primary surface.
  if (result == DDERR_NODIRECTDRAWHW || result == DDERR_OUTOFVIDEOMEMORY) {
    result = createPrimarySurface(PRIMARY_IN_SYSTEM_MEMORY);
  }
  if (result == DDERR_NODIRECTDRAWHW) {
    result = createPrimarySurface(PRIMARY_IN_SYSTEM_MEMORY_WITH_ALPHA);
  }
  if (result < 0) {
    result = createPrimarySurface(PRIMARY_ONLY);
  }
  return result < 0 ? result : wrapPresentation();
}

HRESULT Display::createFullscreenSurfaces(int32_t) {
  HRESULT result = createPrimarySurface(PRIMARY_IN_VIDEO_MEMORY);
  if (result == DDERR_NODIRECTDRAWHW || result == DDERR_OUTOFVIDEOMEMORY) {
    result = createPrimarySurface(PRIMARY_IN_SYSTEM_MEMORY);
  } else if (result == DDERR_NOFLIPHW) {
    result = createPrimarySurface(PRIMARY_IN_VIDEO_MEMORY);
  }
  return result < 0 ? result : wrapPresentation();
}

void Display::adjustWindowSize() {
  if (window == nullptr) {
    return;
  }
  uint32_t style = fullscreen ? WS_POPUP : FRAMED_STYLE;
  RECT outer{0, 0, width, height};
  AdjustWindowRectEx(&outer, style, fullscreen ? WS_EX_TOPMOST : 0);
  x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  MoveWindow(window, x, y, outer.right - outer.left, outer.bottom - outer.top);
}

void Display::present() {
  // Nothing to show before the surfaces exist, or after they failed.
  if (primarySurface == nullptr || backSurface == nullptr) {
    return;
  }
  // The short sleep keeps a loop that calls update from using up the processor while nothing is
  // drawn.
  if (inactive) {
    Sleep(INACTIVE_PAINT_SLEEP_MS);
    return;
  }
  if (fpsShown) {
    OverlayText::draw(*backSurface, TEXT_LEFT, TEXT_TOP, textLines);
  }
  // Dropped even with the overlay off, or lines added on each frame would pile up.
  textLines.clear();
  RECT source{0, 0, width, height};
  HRESULT result = primarySurface->Blt(nullptr, backSurface, &source,
                                       fullscreen ? DDBLT_WAIT : 0);
  // After a successful restore, the next call copies the picture again; if restoring fails,
  // drawing pauses until a message makes the display active.
  if (result == DDERR_SURFACELOST && primarySurface->Restore() != DD_OK) {
    setInactive(true);
  }
}

// The order matters: leaving exclusive mode comes while the window still exists, the canvas and
// wrappers go before the interfaces under them, and the device goes last. A repeated call finds
// only nulls.
void Display::releasePresentation() {
  if (directDraw != nullptr) {
    directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
  }
  canvas.reset();
  backBuffer.reset();
  primary.reset();
  releaseInterface(backSurface);
  releaseInterface(primarySurface);
  releaseInterface(directDraw);
}

void Display::destroyWindow() {
  releasePresentation();
  UnregisterClassA(title.c_str());
  if (window != nullptr) {
    DestroyWindow(std::exchange(window, nullptr));
  }
}

// DestroyWindow sends WM_DESTROY before it returns, so the flag must be up around it or
// handleMessage would post a quit. build then works from the stored title, size and mode.
void Display::recreate() {
  recreating = true;
  destroyWindow();
  recreating = false;
  build();
  show();
}

void Display::setFullscreen(bool fullscreen) {
  if (fullscreen == this->fullscreen) {
    return;
  }
  this->fullscreen = fullscreen;
  recreate();
  // Sent after the rebuild, with the mode reached: build may end full screen although a window was
  // asked for.
  notify(DISPLAY_MODE_CHANGED, this->fullscreen ? 1 : 0);
}

void Display::minimize() {
  PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Display::setSize(int32_t width, int32_t height) {
  this->width = width;
  this->height = height;
}

void Display::onKeyDown(uint32_t virtualKey) {
  if (virtualKey == VK_F9) {
    fpsShown = !fpsShown;
  }
}

void Display::setCursorShape(int32_t kind) {
  HCURSOR cursor =
      kind == CURSOR_HIDDEN ? nullptr : LoadCursorA(cursorShapeOfKind(kind));
  lastCursor = cursor;
  if (cursor != windowClass.hCursor) {
    windowClass.hCursor = cursor;
    setCursor();
  }
}

void Display::setCursor() { SetCursor(windowClass.hCursor); }

void Display::addTextLine(const std::string &line) {
  textLines.push_back(line);
}

void Display::notify(UINT notification, WPARAM wParam) {
  windowListeners->dispatch(notification, wParam, 0);
}

LRESULT Display::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  if (display == nullptr) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  // Held for the message: a listener may drop the last other reference.
  RefPtr<Display> keep(display);
  return keep->handleMessage(window, message, wParam, lParam);
}

void Display::handleSize(WPARAM kind) {
  switch (kind) {
  case SIZE_MINIMIZED:
    notify(DISPLAY_SUSPENDED, 0);
    InvalidateRect(window);
    setInactive(true);
    break;
  case SIZE_MAXIMIZED:
    // Maximizing acts as the switch to full screen. The next line reads the mode after the toggle
    // and pauses drawing if it is not full screen.
    toggleFullscreen();
    setInactive(!isFullscreen());
    break;
  case SIZE_RESTORED:
    notify(DISPLAY_RESUMED, 0);
    setInactive(false);
    break;
  default:
    break;
  }
}

LRESULT Display::handleMessage(HWND target, UINT message, WPARAM wParam,
                               LPARAM lParam) {
  // Listeners get each message before the display acts on it, even those it then keeps from the
  // default procedure.
  windowListeners->dispatch(message, wParam, lParam);
  switch (message) {
  case WM_DESTROY:
    if (!recreating) {
      // The window went by itself (closed with no scene to ask): its
      // surfaces go with it, and the program quits.
      releasePresentation();
      window = nullptr;
      PostQuitMessage(0);
    }
    return 0;
  case WM_SIZE:
    handleSize(wParam);
    return 0;
  case WM_SETFOCUS:
    focused = true;
    notify(DISPLAY_RESUMED, 0);
    break;
  case WM_KILLFOCUS:
    // Full screen stops drawing when it loses the focus; a window may still be in view and goes
    // on.
    if (fullscreen) {
      setInactive(true);
    }
    notify(DISPLAY_SUSPENDED, 0);
    focused = false;
    return 0;
  case WM_PAINT:
    // The default procedure then validates the window; without that, Windows would keep sending
    // WM_PAINT.
    present();
    break;
  case WM_CLOSE:
    // A request that was taken keeps the window open. Otherwise the default procedure destroys it,
    // which brings WM_DESTROY and the quit.
    if (closeRequestHandler != nullptr &&
        closeRequestHandler->onCloseRequest()) {
      return 0;
    }
    break;
  case WM_ACTIVATEAPP:
    if (wParam != 0) {
      setInactive(false);
    }
    return 0;
  case WM_KEYDOWN:
    // One toggle a press, as for the full-screen switch below.
    if ((lParam & KEY_PREVIOUSLY_DOWN) == 0) {
      onKeyDown(wParam);
    }
    break;
  case WM_SYSKEYDOWN:
    // One switch a press: a key held on repeats, and its presses reach the
    // rebuilt window too.
    if (wParam == VK_RETURN && (lParam & KEY_PREVIOUSLY_DOWN) == 0 &&
        windowAllowed) {
      toggleFullscreen();
    }
    break;
  case WM_LBUTTONDOWN:
    // Capture brings the button's release here even when the pointer has left the window.
    SetCapture(window);
    setCursor();
    break;
  case WM_LBUTTONUP:
    ReleaseCapture();
    break;
  default:
    break;
  }
  // The handle must be target: the member is still null while CreateWindowExA runs, and a rebuild
  // during this message may have replaced it.
  return DefWindowProcA(target, message, wParam, lParam);
}
