# bench/run.sh: the launch probe (X events, no Qt) and the bare Qt window that
# the program is measured against.
if(TARGET tekora_display)
  find_package(X11 REQUIRED)
  add_executable(launch_probe ${CMAKE_CURRENT_LIST_DIR}/launch_probe.cpp)
  target_link_libraries(launch_probe PRIVATE X11::X11)
  add_executable(bare_window ${CMAKE_CURRENT_LIST_DIR}/bare_window.cpp)
  target_link_libraries(bare_window PRIVATE Qt6::Widgets)
endif()
