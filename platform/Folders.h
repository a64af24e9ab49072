#pragma once

#include <string>

// Where the program reads its data and where it may write per-user files.

// The folder that holds the running executable, ending without a separator.
std::string programFolder();

// The per-user base folders of the XDG base directory rules: the variable's
// value when it is an absolute path, else the standard default under $HOME.
std::string userDataHome();   // $XDG_DATA_HOME, default ~/.local/share
std::string userConfigHome(); // $XDG_CONFIG_HOME, default ~/.config
std::string userStateHome();  // $XDG_STATE_HOME, default ~/.local/state

// The game's own folder below each of those homes.
constexpr const char *GAME_FOLDER_NAME = "culinaro";
std::string userDataFolder();
std::string userConfigFolder();
std::string userStateFolder();
