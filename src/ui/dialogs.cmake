# The small windows of the menus "設定" and "ﾍﾙﾌﾟ(&H)": library tekora_ui_dialogs.
add_library(
  tekora_ui_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/colour_entry_window.h ${CMAKE_CURRENT_LIST_DIR}/colour_entry_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/speed_dialog.h ${CMAKE_CURRENT_LIST_DIR}/speed_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/about_box.h ${CMAKE_CURRENT_LIST_DIR}/about_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/help_file.h ${CMAKE_CURRENT_LIST_DIR}/help_file.cpp)
target_include_directories(tekora_ui_dialogs PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_dialogs PUBLIC tekora_ui_tools tekora_display tekora_model
                                               Qt6::Widgets Qt6::Gui)
