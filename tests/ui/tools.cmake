# Widget tests of the tool windows (offscreen; the entry point sets the platform).
tekora_add_gtest(
  ui_tools_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/window_placement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_dialog_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/save_load_test.cpp)
target_link_libraries(ui_tools_tests PRIVATE tekora_ui_tools)
