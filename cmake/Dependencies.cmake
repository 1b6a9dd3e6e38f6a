# Every library comes from Debian's packages; nothing is vendored or downloaded.
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(Threads REQUIRED)
if(CITYBRAWL_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(CITYBRAWL_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
# The desktop window, its GL context and input. GL functions are loaded at run time through
# SDL, so only GL's headers are needed; text is drawn with stb_truetype.
find_package(SDL2 CONFIG REQUIRED)
find_path(CITYBRAWL_GL_INCLUDE_DIR GL/glcorearb.h REQUIRED)
find_path(CITYBRAWL_STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
