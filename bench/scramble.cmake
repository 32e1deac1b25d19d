# Random-state scrambles per second, the distance table already built.
add_executable(scramble_bench ${CMAKE_CURRENT_LIST_DIR}/scramble_bench.cpp)
target_link_libraries(scramble_bench PRIVATE tekora_solver benchmark::benchmark_main)
