#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace screen_test {

inline std::string readFile(const std::filesystem::path &path) {
  std::ifstream stream(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

// The program's folder as links to the built one, with the program itself
// copied (it finds its data beside its own file), so that a run may put
// files of its own in place of the built ones; the staged program's path.
inline std::filesystem::path stageProgram(const std::filesystem::path &folder) {
  namespace fs = std::filesystem;
  constexpr const char *PROGRAM_NAME = "culinaro";
  const fs::path source = fs::absolute(fs::path(PROGRAM_PATH).parent_path());
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const fs::directory_entry &entry :
       fs::recursive_directory_iterator(source)) {
    const fs::path staged = folder / fs::relative(entry.path(), source);
    if (entry.is_directory()) {
      fs::create_directories(staged);
    } else {
      fs::create_symlink(entry.path(), staged);
    }
  }
  const fs::path program = folder / PROGRAM_NAME;
  fs::remove(program);
  fs::copy_file(PROGRAM_PATH, program);
  fs::permissions(program, fs::perms::owner_all, fs::perm_options::add);
  return program;
}

// The staged file `relative` holds `text` in place of the built file.
inline void replaceStagedFile(const std::filesystem::path &folder,
                              const std::string &relative,
                              const std::string &text) {
  const std::filesystem::path staged = folder / relative;
  std::filesystem::remove(staged);
  std::ofstream(staged, std::ios::binary) << text;
}

// The staged file `relative` with its first `from` replaced by `to`; false
// when the built file holds no `from`.
inline bool editStagedFile(const std::filesystem::path &folder,
                           const std::string &relative, const std::string &from,
                           const std::string &to) {
  std::string text = readFile(folder / relative);
  size_t at = text.find(from);
  if (at == std::string::npos) {
    return false;
  }
  text.replace(at, from.size(), to);
  replaceStagedFile(folder, relative, text);
  return true;
}

constexpr const char *DEFAULTS_FILE = "properties/default.xml";

// The staged program with its cheat words on; false when the built
// defaults do not switch them off.
inline bool turnCheatsOn(const std::filesystem::path &folder) {
  return editStagedFile(folder, DEFAULTS_FILE,
                        R"(<Boolean id="CHEATS_ACTIVE" value="false"/>)",
                        R"(<Boolean id="CHEATS_ACTIVE" value="true"/>)");
}

} // namespace screen_test
