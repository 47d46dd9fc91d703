# Every library comes from the system (Debian packages, installed by scripts/setup.sh).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(box2d REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(nlohmann_json REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# stb is header-only here; the implementations are compiled once in our own sources.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(rt_stb INTERFACE)
target_include_directories(rt_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(RAILTOP_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RAILTOP_TESTS OR RAILTOP_BENCH)
  # Tests and benchmarks run real HTTPS servers of their own on loopback ports.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
  find_package(OpenSSL REQUIRED)
  find_package(Threads REQUIRED)
endif()
if(RAILTOP_BENCH)
  find_package(benchmark REQUIRED)
endif()
