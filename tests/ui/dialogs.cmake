# Widget tests of colour entry, the speed dialog, the About box and help, each
# through the main window's menus, and the main window's size and menus.
tekora_add_gtest(
  dialogs_tests widgets QT ${CMAKE_CURRENT_LIST_DIR}/colour_entry_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/small_dialogs_test.cpp ${CMAKE_CURRENT_LIST_DIR}/help_file_test.cpp)
target_link_libraries(dialogs_tests PRIVATE tekora_ui)

# The help file is a guide to every window and mode: each is named in it, and
# so are the keys that turn the cube.
add_test(
  NAME help_file_names_every_window_and_mode
  COMMAND
    sh -c
    "for w in 手で回す 回転記号 回転式履歴 式入力 ストップウォッチ 自動解法 解法１ 解法２ 支援モード チャレンジモード 面の色入れ 配色決定 初期色 回転動作スピード 動作表示なし C22Jotai.tmp TK222.INI Version Shift Backspace Ctrl+Z; do grep -q \"$w\" \"$0\" || { echo \"missing: $w\"; exit 1; }; done"
    "${PROJECT_SOURCE_DIR}/assets/TEKORA22 help.txt")
set_tests_properties(help_file_names_every_window_and_mode PROPERTIES LABELS unit)
