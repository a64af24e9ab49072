/*
 * Builds a temporary twin of the data folder in which the cheats are switched on, leaving the
 * source as it is. Everything is linked rather than copied except the default properties, which
 * are written anew with the one changed line. The caller gets the twin's path and has to delete
 * it, or an empty path on failure.
 */
#include "testtools/bot/CheatingData.h"

#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char *PROPERTIES_FOLDER = "properties";
constexpr const char *DEFAULT_PROPERTIES = "default.xml";
constexpr const char *CHEATS_OFF =
    "<Boolean id=\"CHEATS_ACTIVE\" value=\"false\"/>";
constexpr const char *CHEATS_ON =
    "<Boolean id=\"CHEATS_ACTIVE\" value=\"true\"/>";

} // namespace

std::filesystem::path makeCheatingData(const std::filesystem::path &data) {
  namespace fs = std::filesystem;
  // Links need absolute targets, since a relative one would be resolved from the link's own
  // folder.
  const fs::path source = fs::absolute(data);
  const fs::path copy = fs::temp_directory_path() /
                        ("culinaro-cheats-data-" + std::to_string(getpid()));
  std::error_code error;
  fs::remove_all(copy, error);
  fs::create_directories(copy / PROPERTIES_FOLDER, error);
  for (const fs::directory_entry &entry :
       fs::directory_iterator(source, error)) {
    // The properties folder is made for real: through a link to it, the write below would land in
    // the source.
    if (entry.path().filename() != PROPERTIES_FOLDER) {
      fs::create_symlink(entry.path(), copy / entry.path().filename(), error);
    }
  }
  for (const fs::directory_entry &entry :
       fs::directory_iterator(source / PROPERTIES_FOLDER, error)) {
    if (entry.path().filename() != DEFAULT_PROPERTIES) {
      fs::create_symlink(entry.path(),
                         copy / PROPERTIES_FOLDER / entry.path().filename(),
                         error);
    }
  }
  std::ifstream in(source / PROPERTIES_FOLDER / DEFAULT_PROPERTIES);
  std::stringstream text;
  text << in.rdbuf();
  std::string properties = text.str();
  // The match is by exact text, so other spacing or attribute order counts as not found.
  const size_t off = properties.find(CHEATS_OFF);
  if (error || off == std::string::npos) {
    fs::remove_all(copy, error);
    return {};
  }
  properties.replace(off, std::string(CHEATS_OFF).size(), CHEATS_ON);
  std::ofstream(copy / PROPERTIES_FOLDER / DEFAULT_PROPERTIES) << properties;
  return copy;
}
