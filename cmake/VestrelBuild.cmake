# Compiler launcher, warnings, precompiled header and the helpers every area uses.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  # CCACHE_BASEDIR at the source root makes paths relative and CCACHE_NOHASHDIR leaves the build
  # folder out of the hash of a debug build, so a fresh clone or worktree elsewhere still hits
  # (its debug information may then name the folder of the build that filled the cache).
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
# ccache and a precompiled header do not pay together: one of them, never both.
option(VESTREL_PCH "Use a shared precompiled header of chosen Qt headers" ${_pch_default})

set(VESTREL_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
# The build has no warnings; in continuous integration (CI=true, as CI services set it, and as
# .ci/run sets it) a warning fails the build. -Werror reaches the compiler through a response
# file whose name is on every command line and whose content follows VESTREL_WERROR, so
# switching it (scripts/build.sh re-configures when CI changes) does not change the commands
# and recompiles nothing: ./run.sh and ./test.sh share one build folder, with or without CI.
# ccache reads the file, so an object built with -Werror and one built without are not mixed.
if("$ENV{CI}" STREQUAL "true")
  set(_werror_default ON)
else()
  set(_werror_default OFF)
endif()
option(VESTREL_WERROR "Turn compiler warnings into errors" ${_werror_default})
set(_werror_file ${CMAKE_BINARY_DIR}/warnings-as-errors.rsp)
if(VESTREL_WERROR)
  set(_werror_text "-Werror\n")
else()
  set(_werror_text "\n")
endif()
file(CONFIGURE OUTPUT ${_werror_file} CONTENT "${_werror_text}")
list(APPEND VESTREL_WARNINGS "@${_werror_file}")

# One precompiled header shared by every target (built once through REUSE_FROM). It holds
# headers of Qt Core, Gui and Widgets only, which every target has, and is built with only
# their definitions: a target may add definitions of its own, but not lack one of these.
set(VESTREL_PCH_HEADERS
  <QObject> <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QTime> <QList> <QHash> <QMap>
  <QByteArray> <QDebug> <QPointer> <QTimer> <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QComboBox> <QCheckBox> <QTableView>
  <memory> <optional> <functional> <vector> <string>)

# vestrel_target_settings(<target> [NO_PCH])
# The settings of every target of the project (libraries, the program, tests, benchmarks):
# warnings, definitions and the shared precompiled header; NO_PCH for a target built with
# other code-generation flags (sanitizers), which cannot use it.
function(vestrel_target_settings tgt)
  cmake_parse_arguments(S "NO_PCH" "" "" ${ARGN})
  target_compile_options(${tgt} PRIVATE ${VESTREL_WARNINGS})
  target_compile_definitions(${tgt} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  if(VESTREL_PCH AND NOT S_NO_PCH)
    if(TARGET vestrel_pch)
      target_precompile_headers(${tgt} REUSE_FROM vestrel_pch)
    endif()
  endif()
endfunction()

if(VESTREL_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/pch_dummy.cpp "// precompiled header carrier\n")
  add_library(vestrel_pch STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
  target_link_libraries(vestrel_pch PUBLIC Qt6::Widgets)
  target_compile_options(vestrel_pch PRIVATE ${VESTREL_WARNINGS})
  target_compile_definitions(vestrel_pch PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  target_precompile_headers(vestrel_pch PRIVATE ${VESTREL_PCH_HEADERS})
endif()

# vestrel_add_library(<name> DIR <folder> [LIBS ...] [SOURCES ...])
# A static library of every .cpp/.h of the folder (not of its sub-folders) plus SOURCES.
function(vestrel_add_library name)
  cmake_parse_arguments(A "" "DIR" "LIBS;SOURCES" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
  add_library(${name} STATIC ${_src} ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${A_DIR} ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  vestrel_target_settings(${name})
endfunction()

# vestrel_add_executable(<name> [LIBS ...] SOURCES ...)
# A program of the project (app/, bench/): its sources, its libraries, the common settings.
function(vestrel_add_executable name)
  cmake_parse_arguments(E "" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_link_libraries(${name} PRIVATE ${E_LIBS})
  vestrel_target_settings(${name})
endfunction()

# vestrel_add_test_program(<name> [LIBS ...] [SOURCES ...] [TIMEOUT s])
# One test program of the folder (all its .cpp files plus SOURCES), run by ctest as one test.
function(vestrel_add_test_program name)
  cmake_parse_arguments(T "" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vestrel_testsupport ${T_LIBS})
  vestrel_target_settings(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
endfunction()
