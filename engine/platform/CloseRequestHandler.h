#pragma once

// Answers the window's close button: the scene manager, which passes it to
// the current scene. With no handler, or one that has no scene to ask, the
// window closes and the program quits.
class CloseRequestHandler {
public:
  virtual ~CloseRequestHandler() = default;
  // True when a scene took the request.
  virtual bool onCloseRequest() = 0;
};
