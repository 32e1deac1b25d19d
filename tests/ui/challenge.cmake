# Challenge mode through the main window, and closing the window while it runs.
tekora_add_gtest(challenge_mode_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/challenge_test.cpp
                 ${CMAKE_CURRENT_LIST_DIR}/challenge_closing_test.cpp)
target_link_libraries(challenge_mode_tests PRIVATE tekora_ui)
