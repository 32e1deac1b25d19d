# Widget tests of colour entry, the speed dialog, the About box and help, each
# through the main window's menus, and the main window's size and menus.
tekora_add_gtest(dialogs_tests widgets
  ${CMAKE_CURRENT_LIST_DIR}/tools_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_entry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_dialogs_test.cpp
)
target_include_directories(dialogs_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(dialogs_tests PRIVATE tekora_ui Qt6::Test)
