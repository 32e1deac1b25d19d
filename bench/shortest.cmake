# Shortest solutions: the distance table's build, and solutions per second.
add_executable(shortest_bench ${CMAKE_CURRENT_LIST_DIR}/shortest_bench.cpp)
target_link_libraries(shortest_bench PRIVATE tekora_solver benchmark::benchmark_main)

# Random positions as scrambles, and our solver timed on a list of them, for
# bench/shortest_vs_peer.sh.
add_executable(shortest_positions ${CMAKE_CURRENT_LIST_DIR}/shortest_positions.cpp)
target_link_libraries(shortest_positions PRIVATE tekora_solver)
