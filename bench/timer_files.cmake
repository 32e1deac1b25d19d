# Other timers' files: export and import of 100,000 solves in each format.
add_executable(timer_files_bench ${CMAKE_CURRENT_LIST_DIR}/timer_files_bench.cpp)
target_link_libraries(timer_files_bench PRIVATE tekora_timer_files benchmark::benchmark_main)
