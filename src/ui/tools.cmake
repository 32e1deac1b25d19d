# The history window, the message dialog and saving/loading: library tekora_ui_tools.
add_library(
  tekora_ui_tools STATIC
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.h ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/module_loading.h ${CMAKE_CURRENT_LIST_DIR}/module_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_dialog.h ${CMAKE_CURRENT_LIST_DIR}/message_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/history_window.h ${CMAKE_CURRENT_LIST_DIR}/history_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/save_load.h ${CMAKE_CURRENT_LIST_DIR}/save_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shown_text.h ${CMAKE_CURRENT_LIST_DIR}/shown_text.cpp)
target_include_directories(tekora_ui_tools PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(tekora_ui_tools PUBLIC tekora_storage tekora_model Qt6::Widgets)

# Where the program's modules are looked for: beside the program (the build
# tree), then where they are installed, relative to the installed program.
include(GNUInstallDirs)
set(tekora_modules_dir ${CMAKE_INSTALL_LIBDIR}/tekora222)
file(RELATIVE_PATH tekora_modules_from_program ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${tekora_modules_dir})
target_compile_definitions(tekora_ui_tools
                           PRIVATE TEKORA_MODULES_FROM_PROGRAM="${tekora_modules_from_program}")
