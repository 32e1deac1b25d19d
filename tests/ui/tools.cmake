# Widget tests of the tool windows (offscreen; the entry point sets the platform).
tekora_add_gtest(ui_tools_tests widgets
  ${CMAKE_CURRENT_LIST_DIR}/tools_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_load_test.cpp
)
target_include_directories(ui_tools_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(ui_tools_tests PRIVATE tekora_ui_tools Qt6::Test)
