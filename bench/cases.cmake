# The case trainer: every case set with its shortest algorithms, and posing
# the next case.
add_executable(cases_bench ${CMAKE_CURRENT_LIST_DIR}/cases_bench.cpp)
target_link_libraries(cases_bench PRIVATE tekora_cases benchmark::benchmark_main)
