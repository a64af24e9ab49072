# The libraries every layer may use, found through pkg-config.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(VORBISIDEC REQUIRED IMPORTED_TARGET vorbisidec)

add_library(culinaro_dependencies INTERFACE)
target_link_libraries(culinaro_dependencies INTERFACE
  PkgConfig::SDL2 PkgConfig::ZLIB PkgConfig::MINIZIP PkgConfig::TINYXML
  PkgConfig::PNG PkgConfig::JPEG PkgConfig::VORBISIDEC Threads::Threads)
target_include_directories(culinaro_dependencies INTERFACE ${CMAKE_SOURCE_DIR})
