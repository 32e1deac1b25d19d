# Challenge mode: the idle cost of the run waiting for the player.
if(TARGET tekora_ui)
  add_executable(challenge_wait_cpu ${CMAKE_CURRENT_LIST_DIR}/challenge_wait_cpu.cpp)
  target_link_libraries(challenge_wait_cpu PRIVATE tekora_ui Qt6::Widgets)
endif()
