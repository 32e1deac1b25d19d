# The practice window, its list and statistics table: library tekora_ui_practice.
# Its charts draw with Qt Charts, which brings OpenGL's libraries along: they
# are a module of their own, loaded when the window first opens, so that the
# program starts and runs without them until then (practice_charts_view.h).
include(GNUInstallDirs)
add_library(
  tekora_ui_practice STATIC
  ${CMAKE_CURRENT_LIST_DIR}/practice_window.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_window_sessions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_window_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_window_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/timer_source_panel.h
  ${CMAKE_CURRENT_LIST_DIR}/timer_source_panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_solves_model.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_solves_model.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_stats_table.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_stats_table.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_charts_view.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_charts_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures/cube_net.h
  ${CMAKE_CURRENT_LIST_DIR}/pictures/cube_net.cpp)
target_include_directories(tekora_ui_practice PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(
  tekora_ui_practice PUBLIC tekora_ui_tools tekora_practice tekora_practice_store
                            tekora_timer_files tekora_display Qt6::Widgets)

target_compile_definitions(tekora_ui_practice PRIVATE TEKORA_CHARTS_MODULE="libtekora222_charts.so")

# The charts, for what links them in (tests, benchmarks) and for the module.
find_package(Qt6 REQUIRED COMPONENTS Charts)
add_library(tekora_ui_practice_charts STATIC ${CMAKE_CURRENT_LIST_DIR}/practice_charts.h
                                             ${CMAKE_CURRENT_LIST_DIR}/practice_charts.cpp)
target_include_directories(tekora_ui_practice_charts PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_practice_charts PUBLIC tekora_practice Qt6::Widgets Qt6::Charts)

add_library(tekora_practice_charts MODULE ${CMAKE_CURRENT_LIST_DIR}/practice_charts_module.cpp)
target_link_libraries(tekora_practice_charts PRIVATE tekora_ui_practice_charts)
set_target_properties(
  tekora_practice_charts PROPERTIES OUTPUT_NAME tekora222_charts LIBRARY_OUTPUT_DIRECTORY
                                                                 ${CMAKE_BINARY_DIR}/src/app)
install(TARGETS tekora_practice_charts LIBRARY DESTINATION ${tekora_modules_dir})
