# The case trainer's window, its choice of cases and their pictures:
# library tekora_ui_cases.
add_library(
  tekora_ui_cases STATIC
  ${CMAKE_CURRENT_LIST_DIR}/case_chooser.h ${CMAKE_CURRENT_LIST_DIR}/case_chooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/case_trainer_window.h ${CMAKE_CURRENT_LIST_DIR}/case_trainer_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures/case_picture.h
  ${CMAKE_CURRENT_LIST_DIR}/pictures/case_picture.cpp)
target_include_directories(tekora_ui_cases PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_cases PUBLIC tekora_ui_tools tekora_cases tekora_practice_store
                                             tekora_display Qt6::Widgets)
