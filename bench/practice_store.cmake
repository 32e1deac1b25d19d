# The practice store: a recorded solve with its sync, and opening a store of
# 100,000 solves and reading them all (the folder is the system's temporary
# one unless TEKORA_BENCH_DIR names another).
add_executable(practice_store_bench ${CMAKE_CURRENT_LIST_DIR}/practice_store_bench.cpp)
target_link_libraries(practice_store_bench PRIVATE tekora_practice_store benchmark::benchmark_main)
