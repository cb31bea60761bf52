# Precompiled headers: the Qt Widgets and GoogleTest headers that nearly every source of the
# windows and the tests parses, compiled once in a holder target and reused by the targets of the
# same kind (REUSE_FROM needs the same compiler flags, so each holder links what its users do).
# The Qt tests reuse the windows' headers: QtTest's own depend on each test's folder.
set(flumen_std_headers <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
set(flumen_qt_headers
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QDir> <QFileInfo> <QFrame>
  <QGridLayout> <QGroupBox> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMenu>
  <QMenuBar> <QMessageBox> <QPainter> <QPushButton> <QRadioButton> <QStyle> <QTimer> <QVBoxLayout>
  <QWidget>)
set(flumen_pch_source ${CMAKE_BINARY_DIR}/pch/holder.cpp)
file(WRITE ${flumen_pch_source} "")

add_library(flumen_pch_qt OBJECT ${flumen_pch_source})
target_link_libraries(flumen_pch_qt PRIVATE Qt6::Widgets Qt6::PrintSupport)
target_precompile_headers(flumen_pch_qt PRIVATE ${flumen_std_headers} ${flumen_qt_headers})

# The tests' own code is compiled without optimisation or debug information: most of the build's
# time went into them, and what they test is built with the program's flags in its libraries. A
# sanitizer build keeps both, for the reports' lines.
if(FLUMEN_SANITIZE)
  set(FLUMEN_TEST_OPTIONS "")
else()
  set(FLUMEN_TEST_OPTIONS -O0 -g0)
endif()

add_library(flumen_pch_gtest OBJECT ${flumen_pch_source})
target_link_libraries(flumen_pch_gtest PRIVATE GTest::gtest GTest::gmock)
target_compile_options(flumen_pch_gtest PRIVATE ${FLUMEN_TEST_OPTIONS})
target_precompile_headers(flumen_pch_gtest PRIVATE ${flumen_std_headers} <gtest/gtest.h> <gmock/gmock.h>)

# The Qt tests' headers, under the tests' options.
add_library(flumen_pch_qtest OBJECT ${flumen_pch_source})
target_link_libraries(flumen_pch_qtest PRIVATE Qt6::Widgets Qt6::PrintSupport)
target_compile_options(flumen_pch_qtest PRIVATE ${FLUMEN_TEST_OPTIONS})
target_precompile_headers(flumen_pch_qtest PRIVATE ${flumen_std_headers} ${flumen_qt_headers})

# The window targets, the programs and the tests; the headless targets parse few headers.
function(flumen_precompiled kind)
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM flumen_pch_${kind})
  endforeach()
endfunction()
