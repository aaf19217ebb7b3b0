# Compiler launcher, warnings, precompiled header and the helpers every area uses.

# -DVESTREL_CCACHE=OFF compiles without it although it is installed (as a machine without it does).
option(VESTREL_CCACHE "Compile through ccache when it is installed" ON)
find_program(CCACHE_PROGRAM ccache)
if(VESTREL_CCACHE AND CCACHE_PROGRAM)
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

# lld links the programs and the test programs (large with debug information) in about a third of
# the CPU time of the default linker; without it (or with -DVESTREL_LLD=OFF) the default one links.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VESTREL_HAS_LLD)
option(VESTREL_LLD "Link with lld when it is installed" ON)
if(VESTREL_LLD AND VESTREL_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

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

# Two precompiled headers, each built once and shared through REUSE_FROM: one of Qt Core and
# standard headers for the libraries without widgets (the rules floors may not see a widget
# header, not even through the precompiled one), and one that adds Qt Gui and Widgets for the
# forms libraries, the programs and the tests. Each is built with only its modules'
# definitions: a target may add definitions of its own, but not lack one of these.
set(VESTREL_PCH_CORE_HEADERS
  <QObject> <QString> <QStringList> <QVariant> <QDate> <QDateTime> <QTime> <QList> <QHash> <QMap>
  <QByteArray> <QDebug> <QPointer> <QTimer>
  <memory> <optional> <functional> <vector> <string>)
set(VESTREL_PCH_WIDGETS_HEADERS ${VESTREL_PCH_CORE_HEADERS}
  <QWidget> <QDialog> <QLabel> <QLineEdit> <QPushButton>
  <QVBoxLayout> <QHBoxLayout> <QGridLayout> <QComboBox> <QCheckBox> <QTableView>)

# Unity builds: each target compiles its sources in batches of VESTREL_UNITY_BATCH, one translation
# unit per batch that includes them, so the Qt, standard and project headers every file includes are
# parsed once a batch instead of once a file (most of a debug build's compile work). Batches follow
# the order of the target's sources; a file added or removed changes the batches after it, which a
# warm compiler cache then compiles again. The few files that clash with another file of their
# target in one translation unit compile on their own: cmake/VestrelUnityExclusions.cmake lists them.
# On by default: a cold build does about a third of the compile work of one file at a time.
# -DVESTREL_UNITY=OFF compiles file by file (a change then recompiles only its own file).
option(VESTREL_UNITY "Compile each target's sources in batches (unity build)" ON)
set(VESTREL_UNITY_BATCH 16 CACHE STRING "Most sources in one unity batch")
include(VestrelUnityExclusions)
list(TRANSFORM VESTREL_UNITY_EXCLUDED PREPEND ${CMAKE_SOURCE_DIR}/)

# vestrel_unity(<target>)
# The target's sources in unity batches, but for the excluded ones.
function(vestrel_unity tgt)
  if(NOT VESTREL_UNITY)
    return()
  endif()
  set_target_properties(${tgt} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
    UNITY_BUILD_BATCH_SIZE ${VESTREL_UNITY_BATCH})
  get_target_property(_srcs ${tgt} SOURCES)
  get_target_property(_dir ${tgt} SOURCE_DIR)
  foreach(_s IN LISTS _srcs)
    if(_s MATCHES "[$<>]")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY ${_dir} NORMALIZE)
    if(_s IN_LIST VESTREL_UNITY_EXCLUDED)
      set_source_files_properties(${_s} TARGET_DIRECTORY ${tgt} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# vestrel_unity_test_fixtures(<target>)
# A test fixture in an anonymous namespace is the base of the test classes TEST_F declares; g++
# warns of it (-Wsubobject-linkage) once the file is included by a batch instead of being the
# file compiled, though each fixture stays in its one translation unit.
function(vestrel_unity_test_fixtures tgt)
  if(VESTREL_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${tgt} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vestrel_target_settings(<target> [NO_PCH] [WIDGETS])
# The settings of every target of the project (libraries, the program, tests, benchmarks):
# warnings, definitions, unity batches and a shared precompiled header (with WIDGETS the one holding Qt
# Widgets headers, for targets that link Qt Widgets); NO_PCH for a target built with other
# code-generation flags (sanitizers), which cannot use it.
function(vestrel_target_settings tgt)
  cmake_parse_arguments(S "NO_PCH;WIDGETS" "" "" ${ARGN})
  target_compile_options(${tgt} PRIVATE ${VESTREL_WARNINGS})
  target_compile_definitions(${tgt} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  vestrel_unity(${tgt})
  if(VESTREL_PCH AND NOT S_NO_PCH)
    if(S_WIDGETS)
      target_precompile_headers(${tgt} REUSE_FROM vestrel_pch_widgets)
    else()
      target_precompile_headers(${tgt} REUSE_FROM vestrel_pch_core)
    endif()
  endif()
endfunction()

# The two carriers are plain add_library calls: they hold no code of the program, only the
# precompiled headers other targets reuse.
if(VESTREL_PCH)
  file(WRITE ${CMAKE_BINARY_DIR}/pch_dummy.cpp "// precompiled header carrier\n")
  foreach(_kind core widgets)
    add_library(vestrel_pch_${_kind} STATIC ${CMAKE_BINARY_DIR}/pch_dummy.cpp)
    target_compile_options(vestrel_pch_${_kind} PRIVATE ${VESTREL_WARNINGS})
    target_compile_definitions(vestrel_pch_${_kind} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
  endforeach()
  target_link_libraries(vestrel_pch_core PUBLIC Qt6::Core)
  target_precompile_headers(vestrel_pch_core PRIVATE ${VESTREL_PCH_CORE_HEADERS})
  target_link_libraries(vestrel_pch_widgets PUBLIC Qt6::Widgets)
  target_precompile_headers(vestrel_pch_widgets PRIVATE ${VESTREL_PCH_WIDGETS_HEADERS})
endif()

# The floors of the program, as the include folders and links keep them (HACKING.md, "Floors"):
# - every library hands its users its own folder and nothing above it (never src/ itself), and
#   the libraries it links; the data layer hands its public headers' folder (src/data/publico),
#   which holds nothing else, so no spelling under it ("sql/...") reaches the SQL floor;
# - the data layer's SQL floor (src/data/sql: the statement builder, the catalogue's definitions,
#   the connection, the transaction, the statement text of a dataset) and Qt SQL are linked
#   PRIVATE by the data layer and by the areas' libraries that build statements (SQL): their
#   users, the forms among them, do not have them on their include path;
# - a row's values (<QSqlRecord>, <QSqlField>) come with the data layer's public folder
#   (src/data/registro) without the rest of Qt SQL.
# vestrel_data_sql is a plain INTERFACE library (not vestrel_add_library): it has no sources,
# only the SQL floor's folders and Qt SQL for the libraries that build statements.
add_library(vestrel_data_sql INTERFACE)
target_include_directories(vestrel_data_sql INTERFACE ${CMAKE_SOURCE_DIR}/src/data/sql ${CMAKE_SOURCE_DIR}/src/data/publico)
target_link_libraries(vestrel_data_sql INTERFACE Qt6::Sql)

# Qt's root folder, which every Qt module's headers need on the path, names Qt Widgets' headers too
# (<QtWidgets/QWidget>, and from the compiler's own folders <qt6/QtWidgets/QWidget>): a library or
# a program without widgets gets, before Qt's folders, a folder of its own where each of those
# names is a header that stops the compiler (vestrel_no_widgets_folder(), written by
# vestrel_check_floors once Qt was found), and the floors' check makes sure nothing comes before it.
set(VESTREL_NO_WIDGETS_DIR ${CMAKE_BINARY_DIR}/floors/sem-widgets)

# vestrel_add_library(<name> [DIR <folder>] [STATIC|OBJECT|MODULE] [WIDGETS] [FORMS] [SQL] [NO_PCH]
#                     [INCLUDE <folder>...] [LIBS ...] [SOURCES ...])
# Every library of the program, a forms folder and a module included: a library of every .cpp/.h
# of the folder (not of its sub-folders) plus SOURCES, static unless OBJECT or MODULE says
# otherwise. It hands its users its folder (PUBLIC), or instead the INCLUDE folders (relative to
# the folder; their headers belong to the library), and LIBS (PUBLIC; PRIVATE for a module, which
# has no users).
# WIDGETS for a library of widgets (it links Qt Widgets and uses the widgets' precompiled header);
# FORMS for a forms library (widgets, and listed for the symbol check of tests/forms); SQL for a
# library that builds statements (the SQL floor above, PRIVATE; a forms library cannot take it).
function(vestrel_add_library name)
  cmake_parse_arguments(A "STATIC;OBJECT;MODULE;WIDGETS;FORMS;SQL;NO_PCH;SOURCES_ONLY" "DIR" "INCLUDE;LIBS;SOURCES" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(_public ${A_DIR})
  if(A_INCLUDE)
    list(TRANSFORM A_INCLUDE PREPEND ${A_DIR}/ OUTPUT_VARIABLE _public)
  endif()
  if(A_FORMS AND A_SQL)
    message(FATAL_ERROR "${name}: a forms library does not build statements (SQL): its area's library does.")
  endif()
  set(_src)
  if(NOT A_SOURCES_ONLY)
    file(GLOB _src CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h)
    foreach(_d IN LISTS A_INCLUDE)
      file(GLOB _h CONFIGURE_DEPENDS ${A_DIR}/${_d}/*.h)
      list(APPEND _src ${_h})
    endforeach()
  endif()
  if(A_OBJECT)
    add_library(${name} OBJECT ${_src} ${A_SOURCES})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  elseif(A_MODULE)
    add_library(${name} MODULE ${_src} ${A_SOURCES})
  else()
    add_library(${name} STATIC ${_src} ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${_public})
  if(A_MODULE)
    target_link_libraries(${name} PRIVATE ${A_LIBS})
  else()
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
  if(A_SQL)
    target_link_libraries(${name} PRIVATE vestrel_data_sql)
  endif()
  set(_settings)
  if(A_NO_PCH)
    list(APPEND _settings NO_PCH)
  endif()
  if(A_WIDGETS OR A_FORMS)
    if(A_MODULE)
      target_link_libraries(${name} PRIVATE Qt6::Widgets)
    else()
      target_link_libraries(${name} PUBLIC Qt6::Widgets)
    endif()
    vestrel_target_settings(${name} WIDGETS ${_settings})
  else()
    target_include_directories(${name} PRIVATE ${VESTREL_NO_WIDGETS_DIR})
    vestrel_target_settings(${name} ${_settings})
  endif()
  if(A_FORMS)
    set_property(GLOBAL APPEND PROPERTY VESTREL_FORMS_TARGETS ${name})
  endif()
  if(A_WIDGETS OR A_FORMS)
    set_property(GLOBAL APPEND PROPERTY VESTREL_WIDGET_LIBRARIES ${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY VESTREL_LIBRARIES ${name})
endfunction()

# vestrel_check_floors()
# Called once every folder was read (the top folder defers the call to its end, so a library or a
# link added by any folder read later, app/ and tests/ included, counts). For every library and
# every program of src/ and app/ (a target whose folder or any of whose sources lies there) it sets
# up the check the build runs beside the compiles (cmake/VestrelFloors.cmake, target
# vestrel_floors, on which the link of every program, test program and module of the tree waits,
# so no program is made from a build whose check failed): the check reads every source's real
# compile command from compile_commands.json and runs that compiler's preprocessor, with those
# flags exactly, on a short probe (floors/probe.cpp), so whatever way a flag came (a link, a
# property of the target, of a source or of a folder, a generator expression, a variable, any
# option spelling) it is judged as the compiler gets it. It stops the build, naming the library
# or program and the flag at fault, when
# - a library or a program without widgets (a program of src/ or app/ made without WIDGETS) finds
#   <QWidget>, or finds <QtWidgets/QWidget> (or the names the compiler's own folders give it)
#   anywhere but in its folder of headers that stop the compiler (VESTREL_NO_WIDGETS_DIR);
# - a library or program with widgets (WIDGETS, FORMS, with a source in a forms/ folder, or one
#   that finds <QWidget>) finds <QSqlQuery>, <QSqlDatabase> or a header of the SQL floor
#   (src/data/sql) under any spelling from a folder of the source tree ("DatasetSql.h", "sql/…",
#   "data/sql/…", "src/data/sql/…");
# - a library was not made by vestrel_add_library (an INTERFACE library too; a mark set on a
#   target by hand proves nothing), a program by vestrel_add_executable, or a library of a forms/
#   folder without FORMS;
# - their sources are missing from compile_commands.json (nothing would check them).
# Identical flag sets are preprocessed once. The check runs on every build, but it preprocesses
# again only when what it judged changed: a compile command, the list of libraries, the probe, the
# text of a response file a command names, or the include environment (CPATH and the like).
set(VESTREL_CMAKE_MODULES ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
function(vestrel_check_floors)
  get_property(_made GLOBAL PROPERTY VESTREL_LIBRARIES)
  get_property(_made_programs GLOBAL PROPERTY VESTREL_PROGRAMS)
  get_property(_forms GLOBAL PROPERTY VESTREL_FORMS_TARGETS)
  get_property(_widgets GLOBAL PROPERTY VESTREL_WIDGET_LIBRARIES)
  get_property(_widget_programs GLOBAL PROPERTY VESTREL_WIDGET_PROGRAMS)
  list(APPEND _widgets ${_widget_programs})
  set(_dir ${CMAKE_BINARY_DIR}/floors)
  vestrel_no_widgets_folder(_no_widgets)

  # the probe: a line for each header it finds, none of them a macro the flags could define
  string(CONCAT _probe "// What each library finds with its compile flags (cmake/VestrelFloors.cmake).\n"
             "#if __has_include(<QString>)\n\"vestrel-floors core\"\n#endif\n"
             "#if __has_include(<QWidget>)\n\"vestrel-floors widgets a QWidget\"\n#endif\n")
  # Qt Widgets' headers by the names Qt's root folder and the compiler's own folders give them,
  # which a library without widgets finds only in its folder of headers that stop the compiler
  foreach(_h IN LISTS _no_widgets)
    string(APPEND _probe "#if __has_include(<${_h}/QWidget>)\n\"vestrel-floors stub a ${_h}/QWidget\"\n#endif\n")
  endforeach()
  foreach(_h QSqlQuery QSqlDatabase)
    string(APPEND _probe "#if __has_include(<${_h}>)\n\"vestrel-floors sql a ${_h}\"\n#endif\n")
  endforeach()
  file(GLOB _floor RELATIVE ${CMAKE_SOURCE_DIR}/src/data/sql ${CMAKE_SOURCE_DIR}/src/data/sql/*.h)
  foreach(_h IN LISTS _floor)
    foreach(_p "" sql/ data/sql/ src/data/sql/)
      string(APPEND _probe "#if __has_include(\"${_p}${_h}\")\n\"vestrel-floors sql q ${_p}${_h}\"\n#endif\n")
    endforeach()
  endforeach()
  file(CONFIGURE OUTPUT ${_dir}/probe.cpp CONTENT "${_probe}" @ONLY)

  set(_rules)
  set(_with_widgets)
  set(_compiled)
  set(_programs)
  set(_faults)
  set(_linked)
  set(_dirs ${CMAKE_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_subs DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
    get_property(_targets DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_type ${_t} TYPE)
      if(_type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        list(APPEND _linked ${_t})
      endif()
      if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY)$")
        continue()
      endif()
      vestrel_floors_place(${_t} _ours _of_forms)
      if(NOT _ours)
        continue()
      endif()
      if(_type STREQUAL "EXECUTABLE")
        list(APPEND _programs ${_t})
        if(NOT _t IN_LIST _made_programs)
          list(APPEND _faults "${_t}: a program made without vestrel_add_executable")
        endif()
      elseif(NOT _t IN_LIST _made)
        list(APPEND _faults "${_t}: made without vestrel_add_library")
      endif()
      if(_of_forms AND NOT _type STREQUAL "EXECUTABLE" AND NOT _t IN_LIST _forms)
        list(APPEND _faults "${_t}: a library of a forms/ folder, made without FORMS")
      endif()
      if(_of_forms OR _t IN_LIST _widgets)
        list(APPEND _with_widgets ${_t})
      elseif(_t IN_LIST _made OR _t IN_LIST _made_programs)
        list(APPEND _rules ${_t})
      endif()
      if(NOT _type STREQUAL "INTERFACE_LIBRARY")
        set_property(TARGET ${_t} PROPERTY EXPORT_COMPILE_COMMANDS ON)
        list(APPEND _compiled ${_t})
      endif()
    endforeach()
  endwhile()
  set(_list "# Written by vestrel_check_floors (cmake/VestrelBuild.cmake); read by cmake/VestrelFloors.cmake.\n")
  set(_no_widgets_dir ${VESTREL_NO_WIDGETS_DIR})
  foreach(_v _rules _with_widgets _compiled _programs _faults _no_widgets_dir)
    string(REPLACE ";" "\" \"" _q "${${_v}}")
    string(TOUPPER "${_v}" _n)
    string(APPEND _list "set(FLOORS${_n} \"${_q}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${_dir}/libraries.cmake CONTENT "${_list}" @ONLY)

  # A target of its own that runs on every build (the response files' text and the environment
  # are inputs no build rule can name) beside the compiles. The links wait for its verdict,
  # floors/passed, not for its stamp (floors/checked, the sums of what it judged, rewritten each
  # time it judges new inputs): the verdict's text is always "passed" and it is written only when
  # missing (a failed check removes it), and the byproducts are restat, so a check that passes
  # again, on a compile definition of one program or on the CI switch, re-links nothing.
  set(_script ${VESTREL_CMAKE_MODULES}/VestrelFloors.cmake)
  add_custom_target(vestrel_floors ALL
    COMMAND ${CMAKE_COMMAND} -DFLOORS_DIR=${_dir} -DFLOORS_COMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json
            -P ${_script}
    BYPRODUCTS ${_dir}/checked ${_dir}/passed
    COMMENT "Re-checking the floors on the compile commands" VERBATIM)
  foreach(_t IN LISTS _linked)
    set_property(TARGET ${_t} APPEND PROPERTY LINK_DEPENDS ${_dir}/passed)
  endforeach()
  list(LENGTH _compiled _n)
  message(STATUS "Floors: ${_n} libraries and programs checked by the build (vestrel_floors)")
endfunction()

# vestrel_no_widgets_folder(<out>)
# Writes VESTREL_NO_WIDGETS_DIR: for every header of Qt Widgets' folder, under each name it has
# from Qt's root folder (QtWidgets/...) and from the compiler's own include folders
# (qt6/QtWidgets/..., x86_64-linux-gnu/qt6/QtWidgets/...), a header that stops the compiler; <out>
# is the list of those folder names. Written again only when Qt's folder or the text changes.
function(vestrel_no_widgets_folder out)
  set(_names)
  set(_qtwidgets)
  if(TARGET Qt6::Widgets)
    get_target_property(_inc Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_i IN LISTS _inc)
      if(_i MATCHES "/QtWidgets/*$" AND IS_DIRECTORY "${_i}")
        cmake_path(SET _qtwidgets NORMALIZE "${_i}")
        string(REGEX REPLACE "/+$" "" _qtwidgets "${_qtwidgets}")
        break()
      endif()
    endforeach()
  endif()
  if(_qtwidgets)
    list(APPEND _names QtWidgets)
    foreach(_d IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
      cmake_path(IS_PREFIX _d "${_qtwidgets}" NORMALIZE _in)
      if(_in)
        cmake_path(RELATIVE_PATH _qtwidgets BASE_DIRECTORY ${_d} OUTPUT_VARIABLE _rel)
        list(APPEND _names ${_rel})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _names)
  endif()
  set(_text "#error \"A library or program without widgets includes a Qt Widgets header: make it WIDGETS or FORMS, or leave the widget to a forms library (HACKING.md, section Floors).\"\n")
  string(SHA1 _key "${_qtwidgets}\n${_names}\n${_text}")
  set(_mark ${VESTREL_NO_WIDGETS_DIR}/.escrito)
  set(_was)
  if(EXISTS ${_mark})
    file(READ ${_mark} _was)
  endif()
  if(NOT _was STREQUAL _key)
    file(REMOVE_RECURSE ${VESTREL_NO_WIDGETS_DIR})
    file(MAKE_DIRECTORY ${VESTREL_NO_WIDGETS_DIR})
    if(_qtwidgets)
      file(GLOB_RECURSE _headers LIST_DIRECTORIES false RELATIVE ${_qtwidgets} ${_qtwidgets}/*)
      foreach(_n IN LISTS _names)
        foreach(_h IN LISTS _headers)
          file(WRITE ${VESTREL_NO_WIDGETS_DIR}/${_n}/${_h} "${_text}")
        endforeach()
      endforeach()
    endif()
    file(WRITE ${_mark} "${_key}")
  endif()
  set(${out} ${_names} PARENT_SCOPE)
endfunction()

# vestrel_floors_place(<target> <ours> <of forms>)
# Whether the target is one of the program's (a library whose folder or any of whose sources lies
# under src/ or app/, a program whose folder does: a test program may compile sources of src/) and
# whether it is a forms one (its folder or one of its sources' folders of src/ or app/ is a forms/
# folder).
function(vestrel_floors_place tgt ours of_forms)
  get_target_property(_home ${tgt} SOURCE_DIR)
  get_target_property(_type ${tgt} TYPE)
  set(_home_ours OFF)
  foreach(_r ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/app)
    cmake_path(IS_PREFIX _r "${_home}" NORMALIZE _in)
    if(_in)
      set(_home_ours ON)
    endif()
  endforeach()
  set(_places ${_home})
  foreach(_p SOURCES INTERFACE_SOURCES)
    get_target_property(_srcs ${tgt} ${_p})
    foreach(_s IN LISTS _srcs)
      if(_s AND NOT _s MATCHES "[$<>]")
        cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY ${_home} NORMALIZE)
        cmake_path(GET _s PARENT_PATH _s)
        list(APPEND _places ${_s})
      endif()
    endforeach()
  endforeach()
  set(_ours OFF)
  set(_of_forms OFF)
  foreach(_p IN LISTS _places)
    foreach(_r ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/app)
      cmake_path(IS_PREFIX _r "${_p}" NORMALIZE _in)
      if(_in)
        set(_ours ON)
        cmake_path(RELATIVE_PATH _p BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
        if(_p MATCHES "(^|/)forms(/|$)")
          set(_of_forms ON)
        endif()
      endif()
    endforeach()
  endforeach()
  if(_type STREQUAL "EXECUTABLE")
    set(_ours ${_home_ours})
  endif()
  set(${ours} ${_ours} PARENT_SCOPE)
  set(${of_forms} ${_of_forms} PARENT_SCOPE)
endfunction()

# vestrel_add_forms_symbols_test(<test name> <simbolos.sh>)
# The symbol check of tests/forms (simbolos.sh) as a test, on what a form is compiled into: every
# FORMS library, and every program of src/ and app/, whose objects compiled from a forms/ folder's
# file or with a Qt Widgets header it reads as a form's. Call it once the programs were made.
function(vestrel_add_forms_symbols_test name script)
  get_property(_forms GLOBAL PROPERTY VESTREL_FORMS_TARGETS)
  get_property(_all_programs GLOBAL PROPERTY VESTREL_PROGRAMS)
  set(_programs)
  foreach(_t IN LISTS _all_programs)
    vestrel_floors_place(${_t} _ours _of_forms)
    if(_ours)
      list(APPEND _programs ${_t})
    endif()
  endforeach()
  set(_files)
  foreach(_t IN LISTS _forms)
    get_target_property(_type ${_t} TYPE)
    if(_type STREQUAL "OBJECT_LIBRARY")
      list(APPEND _files "$<TARGET_OBJECTS:${_t}>")
    else()
      list(APPEND _files "$<TARGET_FILE:${_t}>")
    endif()
  endforeach()
  list(JOIN _forms "," _targets)
  list(JOIN _programs "," _programs)
  if(NOT _programs)
    set(_programs -)
  endif()
  add_test(NAME ${name}
    COMMAND bash ${script} ${CMAKE_NM} ${CMAKE_MAKE_PROGRAM} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${_targets} ${_programs} ${_files}
    COMMAND_EXPAND_LISTS)
endfunction()

# vestrel_add_area(<area> [SQL] [LIBS ...] [FORMS_LIBS ...])
# A subsystem area in its two floors: vestrel_<area>, the rules, writes and queries of the
# folder (without Qt Widgets: LIBS are other rules libraries; SQL when it builds statements),
# and, when the folder has a forms/ subfolder, vestrel_<area>_forms on top of it: its forms,
# dialogs and print layouts (FORMS_LIBS: the forms libraries of other areas it opens and the
# rules libraries of other areas it uses beyond those its area's rules bring; the widget layer of
# src/forms and the dialog services come with it), which see neither the SQL floor nor Qt SQL.
#
#   vestrel_add_area(billing SQL LIBS vestrel_guides vestrel_data
#                                FORMS_LIBS vestrel_guides_forms)
function(vestrel_add_area area)
  cmake_parse_arguments(A "SQL" "" "LIBS;FORMS_LIBS" ${ARGN})
  set(_sql)
  if(A_SQL)
    set(_sql SQL)
  endif()
  vestrel_add_library(vestrel_${area} ${_sql} LIBS ${A_LIBS})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/forms)
    vestrel_add_library(vestrel_${area}_forms DIR ${CMAKE_CURRENT_SOURCE_DIR}/forms FORMS
      LIBS vestrel_${area} ${A_FORMS_LIBS} vestrel_forms vestrel_platform_ui)
  endif()
endfunction()

# vestrel_add_executable(<name> [WIDGETS] [LIBS ...] SOURCES ...)
# A program of the project (app/, src/, bench/): its sources, its libraries, the common settings.
# A program of src/ or app/ is checked as a library is (vestrel_check_floors, and the symbol check
# of tests/forms for its objects of forms): with WIDGETS (or a source in a forms/ folder) as a
# library with widgets, without as a library without widgets, which finds no Qt Widgets header.
function(vestrel_add_executable name)
  cmake_parse_arguments(E "WIDGETS" "" "LIBS;SOURCES" ${ARGN})
  add_executable(${name} ${E_SOURCES})
  target_link_libraries(${name} PRIVATE ${E_LIBS})
  vestrel_target_settings(${name})
  set_property(GLOBAL APPEND PROPERTY VESTREL_PROGRAMS ${name})
  if(E_WIDGETS)
    set_property(GLOBAL APPEND PROPERTY VESTREL_WIDGET_PROGRAMS ${name})
  else()
    foreach(_r ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/app)
      cmake_path(IS_PREFIX _r "${CMAKE_CURRENT_SOURCE_DIR}" NORMALIZE _in)
      if(_in)
        target_include_directories(${name} PRIVATE ${VESTREL_NO_WIDGETS_DIR})
      endif()
    endforeach()
  endif()
endfunction()

# vestrel_add_test_program(<name> [LIBS ...] [SOURCES ...] [TIMEOUT s])
# One test program of the folder (all its .cpp files plus SOURCES), run by ctest as one test.
function(vestrel_add_test_program name)
  cmake_parse_arguments(T "" "TIMEOUT" "LIBS;SOURCES" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_src} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vestrel_testsupport ${T_LIBS})
  vestrel_target_settings(${name} WIDGETS)
  vestrel_unity_test_fixtures(${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 900)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox")
endfunction()

# vestrel_libraries_first(<program>)
# The C library and Qt's core, GUI and widget libraries first among the program's libraries. The
# loader looks every symbol up library by library in that order, tens of thousands of times while
# the program starts (its own references and those of every Qt library); most of them are in
# these, which then answer first. The program's own relative relocations (its vtables and tables
# of pointers) are packed (DT_RELR, read by glibc 2.36 and later): a few kilobytes to read at
# start instead of a few hundred.
function(vestrel_libraries_first tgt)
  target_link_options(${tgt} BEFORE PRIVATE "LINKER:--push-state,--no-as-needed" -lc
    $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> "LINKER:--pop-state" "LINKER:-z,pack-relative-relocs")
endfunction()
