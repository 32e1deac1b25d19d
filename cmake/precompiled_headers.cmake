# Precompiled headers: Qt's and GoogleTest's headers cost a window's or a
# test's file more to parse than its own code. Each set below is compiled once
# per build folder by a small holder target and reused by every target of its
# kind (REUSE_FROM), since most targets have only two or three files.
#
# GCC uses a precompiled header only when the macros defined on the command
# line match those it was made with; otherwise it warns (-Winvalid-pch, which
# CMake adds) and parses the headers as usual, so a mismatch costs time, never
# correctness. It must also be made with the same optimisation as its users.
# clang (the sanitizer build) refuses a mismatch outright, as an error.

set(tekora_qt_headers
    <QAction> <QCheckBox> <QCloseEvent> <QComboBox> <QCoreApplication> <QDialog> <QDir> <QFile>
    <QFont> <QGroupBox> <QGuiApplication> <QImage> <QLabel> <QMainWindow> <QMenu> <QMenuBar>
    <QMessageBox> <QObject> <QPainter> <QPalette> <QPixmap> <QPointer> <QPushButton> <QRadioButton>
    <QScreen> <QString> <QTabWidget> <QTableWidget> <QTimer> <QVBoxLayout> <QWidget> <algorithm>
    <array> <cstdint> <functional> <memory> <optional> <string> <string_view> <vector>)

# The windows' libraries and modules (src/): Qt's widget headers.
# tekora_precompile_qt(TARGET...)
function(tekora_precompile_qt)
  if(NOT TARGET tekora_qt_headers)
    add_library(tekora_qt_headers OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
    target_link_libraries(tekora_qt_headers PRIVATE Qt6::Widgets)
    target_precompile_headers(tekora_qt_headers PRIVATE ${tekora_qt_headers})
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM tekora_qt_headers)
  endforeach()
endfunction()
