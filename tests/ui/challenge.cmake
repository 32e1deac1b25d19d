# Challenge mode through the main window; the closing tests run apart, since
# closing ends all waits of the process for good.
tekora_add_gtest(challenge_mode_tests widgets QT
  ${CMAKE_CURRENT_LIST_DIR}/challenge_test.cpp
)
target_link_libraries(challenge_mode_tests PRIVATE tekora_ui)

tekora_add_gtest(challenge_closing_tests widgets QT
  ${CMAKE_CURRENT_LIST_DIR}/challenge_closing_test.cpp
)
target_link_libraries(challenge_closing_tests PRIVATE tekora_ui)
