# Support mode: the idle cost of a formula step waiting for the user.
if(TARGET tekora_ui)
  add_executable(support_wait_cpu ${CMAKE_CURRENT_LIST_DIR}/support_wait_cpu.cpp)
  target_link_libraries(support_wait_cpu PRIVATE tekora_ui Qt6::Widgets)
endif()
