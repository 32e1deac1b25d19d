# Challenge mode through the main window; the closing tests run apart, since
# closing ends all waits of the process for good.
tekora_add_gtest(challenge_mode_tests widgets
  ${CMAKE_CURRENT_LIST_DIR}/tools_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/challenge_test.cpp
)
target_include_directories(challenge_mode_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(challenge_mode_tests PRIVATE tekora_ui Qt6::Test)

tekora_add_gtest(challenge_closing_tests widgets
  ${CMAKE_CURRENT_LIST_DIR}/tools_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/challenge_closing_test.cpp
)
target_include_directories(challenge_closing_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(challenge_closing_tests PRIVATE tekora_ui Qt6::Test)
