#pragma once

// The restaurant's kitchen during a game: one instance while a game runs.
// Its appliances and register are built by the restaurant's assembly; so
// far it keeps the highlight they are to show.
class Kitchen {
public:
  static void create();
  // Null while no game runs.
  static Kitchen *instance();
  static void releaseInstance();

  // The highlight glow of the kitchen's appliances and register.
  void setGlow(bool on) { glowing = on; }
  bool isGlowing() const { return glowing; }

private:
  bool glowing = false;
};
