# Widget tests of the main window (offscreen; the entry point sets the platform).
tekora_add_gtest(
  main_window_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_closing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/move_picture_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shortest_solution_ui_test.cpp)
target_link_libraries(main_window_tests PRIVATE tekora_ui)
# The move picture test reads the files the picture tool writes.
add_dependencies(main_window_tests tekora_move_picture)
target_compile_definitions(main_window_tests
                           PRIVATE TEKORA_MOVE_PICTURE_TOOL="$<TARGET_FILE:tekora_move_picture>")

# The automatic solve through the main window's buttons, and closing mid-solve.
tekora_add_gtest(automatic_solve_tests widgets QT
                 ${CMAKE_CURRENT_LIST_DIR}/automatic_solve_test.cpp)
target_link_libraries(automatic_solve_tests PRIVATE tekora_ui)

# Turning the cube from the keyboard; keys and clicks at the speed of the hands.
tekora_add_gtest(
  keyboard_turning_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/keyboard_turning_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asked_turns_test.cpp)
target_link_libraries(keyboard_turning_tests PRIVATE tekora_ui)

# The main window on a screen scaled by 2 (its own entry point sets the scale).
tekora_add_gtest(scaled_window_tests widgets QT_OWN_MAIN
                 ${CMAKE_CURRENT_LIST_DIR}/scaled_window_test.cpp)
target_link_libraries(scaled_window_tests PRIVATE tekora_ui)

# tekora222-solve against the window: the same cube, the same formulas.
tekora_add_gtest(solve_command_window_tests widgets QT
                 ${CMAKE_CURRENT_LIST_DIR}/solve_command_window_test.cpp)
target_link_libraries(solve_command_window_tests PRIVATE tekora_ui)
target_compile_definitions(solve_command_window_tests
                           PRIVATE TEKORA_SOLVE_COMMAND="$<TARGET_FILE:tekora222-solve>")
add_dependencies(solve_command_window_tests tekora222-solve)

# The support mode and its window, with the move pictures rendered at build time.
tekora_add_gtest(support_window_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/support_window_test.cpp)
target_link_libraries(support_window_tests PRIVATE tekora_ui tekora_solver)
target_compile_definitions(support_window_tests
                           PRIVATE TEKORA_PICTURES_DIR="${CMAKE_BINARY_DIR}/pictures")
add_dependencies(support_window_tests tekora_move_pictures)

# Every window that places itself, on a screen smaller than the main window
# (its own entry point gives the offscreen platform that screen).
tekora_add_gtest(small_screen_tests widgets QT_OWN_MAIN
                 ${CMAKE_CURRENT_LIST_DIR}/small_screen_test.cpp)
target_link_libraries(small_screen_tests PRIVATE tekora_ui tekora_ui_practice_runs)
if(TARGET small_screen_tests AND "widgets" IN_LIST TEKORA_TEST_LABELS)
  tekora_run_gtest_program(small_screen_tests AS small_screen_tests_scaled_by_three LABEL widgets
                           ENVIRONMENT TEKORA_SCREEN_SCALE=3)
endif()

# The practice window and the case trainer opened beside the main window on
# screens of 1920 x 1080, 1600 x 900 and 1366 x 768 pixels (the entry point
# gives the offscreen platform the screen of TEKORA_SCREEN).
tekora_add_gtest(window_beside_tests widgets QT_OWN_MAIN
                 ${CMAKE_CURRENT_LIST_DIR}/window_beside_test.cpp)
target_link_libraries(window_beside_tests PRIVATE tekora_ui tekora_ui_practice_runs)
if(TARGET window_beside_tests AND "widgets" IN_LIST TEKORA_TEST_LABELS)
  foreach(screen IN ITEMS 1600x900 1366x768)
    tekora_run_gtest_program(window_beside_tests AS window_beside_tests_${screen} LABEL widgets
                             ENVIRONMENT TEKORA_SCREEN=${screen})
  endforeach()
endif()

# Timed practice solves on the main window, recorded in the practice store.
tekora_add_gtest(practice_run_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/practice_run_test.cpp)
target_link_libraries(practice_run_tests PRIVATE tekora_ui tekora_ui_practice_runs)
# The practice's module as the program loads it.
add_dependencies(practice_run_tests tekora_practice_module)
target_compile_definitions(
  practice_run_tests PRIVATE TEKORA_TEST_PRACTICE_DIR="$<TARGET_FILE_DIR:tekora_practice_module>")
# Another program holding the store while the window records.
add_dependencies(practice_run_tests practice_record)
target_compile_definitions(practice_run_tests
                           PRIVATE TEKORA_PRACTICE_RECORD_TOOL="$<TARGET_FILE:practice_record>")

# The case trainer on the main window, its attempts in the practice store.
tekora_add_gtest(case_drill_tests widgets QT COST 16 ${CMAKE_CURRENT_LIST_DIR}/case_drill_test.cpp)
target_link_libraries(case_drill_tests PRIVATE tekora_ui tekora_ui_practice_runs)

# The practice timing the learner's own cube: the space bar, typed times, a
# Stackmat heard through synthesized sound.
tekora_add_gtest(own_cube_timing_tests widgets QT
                 ${CMAKE_CURRENT_LIST_DIR}/own_cube_timing_test.cpp)
target_link_libraries(own_cube_timing_tests PRIVATE tekora_ui tekora_ui_practice_runs)
