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
# cpp-httplib (compiled, with OpenSSL) serves the leaderboard service and the tests' and benchmarks'
# own HTTPS servers on loopback ports; hiredis is the service's Redis client.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
find_package(OpenSSL REQUIRED)

# stb is header-only here; the implementations are compiled once in our own sources.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(rt_stb INTERFACE)
target_include_directories(rt_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

if(RAILTOP_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RAILTOP_TESTS OR RAILTOP_BENCH)
  find_package(Threads REQUIRED)
endif()
if(RAILTOP_BENCH)
  find_package(benchmark REQUIRED)
endif()
