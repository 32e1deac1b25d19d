# The practice window, its list, statistics table and charts: library tekora_ui_practice.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(tekora_ui_practice STATIC
  ${CMAKE_CURRENT_LIST_DIR}/practice_window.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_window_sessions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_window_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_solves_model.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_solves_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_stats_table.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_stats_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_charts.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_charts.cpp
)
target_include_directories(tekora_ui_practice PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_practice PUBLIC
  tekora_ui_tools tekora_practice tekora_practice_store tekora_timer_files
  Qt6::Widgets Qt6::Charts)
