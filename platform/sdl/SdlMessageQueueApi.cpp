/*
 * Win32-style message calls over the shared queue and the window table. Posting leaves a message
 * in the queue, while sending runs the window's procedure at once, inside the caller. A program's
 * loop takes a message with PeekMessageA, lets TranslateMessage add a character message, and
 * passes the first one to DispatchMessageA, which sends it.
 */
#include "platform/MessageQueue.h"
#include "platform/VirtualKeys.h"
#include "platform/sdl/SdlMessageQueue.h"
#include "platform/sdl/SdlWindowTable.h"

namespace {

// Keys whose press also types a control character.
bool typesControlCharacter(WPARAM key) {
  return key == VK_BACK || key == VK_TAB || key == VK_RETURN ||
         key == VK_ESCAPE;
}

} // namespace

// The filter and remove arguments are ignored: a message that is found leaves the queue.
bool PeekMessageA(MSG *message, HWND, UINT, UINT, UINT) {
  return message != nullptr && SdlMessageQueue::instance().take(*message);
}

bool TranslateMessage(const MSG *message) {
  if (message == nullptr || message->message != WM_KEYDOWN ||
      !typesControlCharacter(message->wParam)) {
    return false;
  }
  // Put in front, so that the character follows its key press before any input already waiting.
  // The key code doubles as the character: VK_RETURN is 13, a carriage return.
  SdlMessageQueue::instance().postNext(
      {message->hwnd, WM_CHAR, message->wParam, message->lParam});
  return true;
}

LRESULT DispatchMessageA(const MSG *message) {
  if (message == nullptr) {
    return 0;
  }
  return SendMessageA(message->hwnd, message->message, message->wParam,
                      message->lParam);
}

bool PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SdlMessageQueue::instance().post({window, message, wParam, lParam});
  return true;
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord *record = SdlWindowTable::instance().find(window);
  if (record == nullptr || record->procedure == nullptr) {
    return 0;
  }
  return record->procedure(window, message, wParam, lParam);
}

void PostQuitMessage(int32_t exitCode) {
  SdlMessageQueue::instance().postQuit(exitCode);
}
