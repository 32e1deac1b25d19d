# The practice window on a 100,000-solve session: opening it, and both charts
# drawn again after a recorded solve.
if(TARGET tekora_ui_practice)
  add_executable(practice_window_bench ${CMAKE_CURRENT_LIST_DIR}/practice_window_bench.cpp)
  target_link_libraries(practice_window_bench PRIVATE tekora_ui_practice tekora_ui_practice_charts
    benchmark::benchmark)
endif()
