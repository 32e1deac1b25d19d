# The practice behind the main window: the timed solves and the case trainer
# over their store (library tekora_ui_practice_runs), and the module the
# program loads them from when "練習" or "ケース練習" is first chosen
# (practice_host.h), so that it starts and runs without them until then.
add_library(
  tekora_ui_practice_runs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/practice_features.h ${CMAKE_CURRENT_LIST_DIR}/run_clock.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_run.h ${CMAKE_CURRENT_LIST_DIR}/practice_run.cpp
  ${CMAKE_CURRENT_LIST_DIR}/practice_run_own_cube.cpp ${CMAKE_CURRENT_LIST_DIR}/real_cube_timing.h
  ${CMAKE_CURRENT_LIST_DIR}/real_cube_timing.cpp ${CMAKE_CURRENT_LIST_DIR}/stackmat_input.h
  ${CMAKE_CURRENT_LIST_DIR}/stackmat_input.cpp ${CMAKE_CURRENT_LIST_DIR}/inspection_tones.h
  ${CMAKE_CURRENT_LIST_DIR}/inspection_tones.cpp ${CMAKE_CURRENT_LIST_DIR}/practice_preferences.h
  ${CMAKE_CURRENT_LIST_DIR}/practice_preferences.cpp ${CMAKE_CURRENT_LIST_DIR}/case_drill_run.h
  ${CMAKE_CURRENT_LIST_DIR}/case_drill_run.cpp ${CMAKE_CURRENT_LIST_DIR}/case_trainer_preferences.h
  ${CMAKE_CURRENT_LIST_DIR}/case_trainer_preferences.cpp)
# The store behind the runs: its opening and the queue of what it records.
target_sources(tekora_ui_practice_runs PRIVATE ${CMAKE_CURRENT_LIST_DIR}/practice_run_store.cpp)
target_include_directories(tekora_ui_practice_runs PUBLIC ${PROJECT_SOURCE_DIR}/src)
# The sound in (a Stackmat) and out (the inspection's tones) is the module's
# alone: the program neither loads nor maps Qt Multimedia until then.
find_package(Qt6 REQUIRED COMPONENTS Multimedia)
# Private: none of its headers names Qt Multimedia, and its definitions would
# spoil the precompiled headers of what links this.
target_link_libraries(
  tekora_ui_practice_runs PUBLIC tekora_ui_practice tekora_ui_cases tekora_solver tekora_storage
                                 tekora_timers Qt6::Widgets PRIVATE Qt6::Multimedia)

add_library(tekora_practice_module MODULE ${CMAKE_CURRENT_LIST_DIR}/practice_module.cpp)
target_link_libraries(tekora_practice_module PRIVATE tekora_ui_practice_runs)
set_target_properties(
  tekora_practice_module PROPERTIES OUTPUT_NAME tekora222_practice LIBRARY_OUTPUT_DIRECTORY
                                                                   ${CMAKE_BINARY_DIR}/src/app)
install(TARGETS tekora_practice_module LIBRARY DESTINATION ${tekora_modules_dir})
