# Display benchmarks: drawing costs, and the idle cost of the nested waits.
if(TARGET tekora_display)
  add_executable(display_wait_cpu ${CMAKE_CURRENT_LIST_DIR}/display_wait_cpu.cpp)
  target_link_libraries(display_wait_cpu PRIVATE tekora_platform Qt6::Widgets)
endif()
if(TARGET tekora_display)
  add_executable(display_frames_png ${CMAKE_CURRENT_LIST_DIR}/display_frames_png.cpp)
  target_link_libraries(display_frames_png PRIVATE tekora_display)
endif()
