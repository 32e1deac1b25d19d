# The main window: library tekora_ui, with the picture renderer beside it.

# The program's own pictures of single moves (no window: a tool renders them to files).
add_library(tekora_ui_pictures STATIC
  pictures/move_picture.cpp
)
target_include_directories(tekora_ui_pictures PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_pictures PUBLIC Qt6::Gui)

add_executable(tekora_move_picture pictures/render_move_picture.cpp)
target_link_libraries(tekora_move_picture PRIVATE tekora_ui_pictures)

# The main window.
add_library(tekora_ui STATIC
  click_label.cpp
  main_window.cpp
  main_window_layout.cpp
  main_window_menus.cpp
  manual_controls.cpp
  turn_animation_adapter.cpp
)
target_include_directories(tekora_ui PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui PUBLIC
  tekora_ui_tools tekora_ui_pictures tekora_display tekora_platform tekora_storage tekora_model
  Qt6::Widgets)
