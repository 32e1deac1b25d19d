# Session statistics: the whole computation of a long session and one solve
# added to the tracker.
add_executable(practice_statistics_bench ${CMAKE_CURRENT_LIST_DIR}/practice_statistics_bench.cpp)
target_link_libraries(practice_statistics_bench PRIVATE tekora_practice benchmark::benchmark_main)
