# Level and city data loaders; merged into game/CMakeLists.txt with include().
# Paths are relative to this file so it works from wherever it is included.
add_library(cb_level_data STATIC
  ${CMAKE_CURRENT_LIST_DIR}/level_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/level_data.h
)
target_link_libraries(cb_level_data PUBLIC cb_resources cb_core)
