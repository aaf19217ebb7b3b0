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
add_library(vestrel_data_sql INTERFACE)
target_include_directories(vestrel_data_sql INTERFACE ${CMAKE_SOURCE_DIR}/src/data/sql ${CMAKE_SOURCE_DIR}/src/data/publico)
target_link_libraries(vestrel_data_sql INTERFACE Qt6::Sql)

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
    set_property(GLOBAL APPEND PROPERTY VESTREL_RULES_LIBRARIES ${name})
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

# _vestrel_compile_flags(<target> <out-var>)
# The include flags a target's own sources compile with: its include folders and include options,
# and those that every library it links hands it, down the links' links (an entry linked only,
# $<LINK_ONLY:...>, hands none). A generator expression is read the wide way: every target and
# every absolute folder it names counts, but an install folder.
function(_vestrel_compile_flags tgt out)
  set(_incs)
  set(_opts)
  get_target_property(_v ${tgt} INCLUDE_DIRECTORIES)
  if(_v)
    list(APPEND _incs ${_v})
  endif()
  get_target_property(_v ${tgt} COMPILE_OPTIONS)
  if(_v)
    list(APPEND _opts ${_v})
  endif()
  get_target_property(_todo ${tgt} LINK_LIBRARIES)
  if(NOT _todo)
    set(_todo)
  endif()
  set(_seen ${tgt})
  while(_todo)
    list(POP_FRONT _todo _l)
    if(_l MATCHES "^\\$<LINK_ONLY:[^<>]*>$" OR _l MATCHES "^::@")
      continue()
    endif()
    if(_l MATCHES "[$<>]")
      string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" _names "${_l}")
      list(APPEND _todo ${_names})
      continue()
    endif()
    if(NOT TARGET ${_l})
      continue()
    endif()
    get_target_property(_real ${_l} ALIASED_TARGET)
    if(_real)
      set(_l ${_real})
    endif()
    if(_l IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_l})
    foreach(_p INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES)
      get_target_property(_v ${_l} ${_p})
      if(NOT _v)
        continue()
      elseif(_p STREQUAL "INTERFACE_INCLUDE_DIRECTORIES")
        list(APPEND _incs ${_v})
      elseif(_p STREQUAL "INTERFACE_COMPILE_OPTIONS")
        list(APPEND _opts ${_v})
      else()
        list(APPEND _todo ${_v})
      endif()
    endforeach()
  endwhile()
  # the folders, a target's property named in an expression read in its place
  set(_flags)
  set(_read)
  while(_incs)
    list(POP_FRONT _incs _i)
    if(_i MATCHES "INSTALL_INTERFACE")
      continue()
    elseif(_i MATCHES "^\\$<TARGET_PROPERTY:([^,<>]+),([A-Z_]*INCLUDE_DIRECTORIES)>$")
      set(_what "${CMAKE_MATCH_1},${CMAKE_MATCH_2}")
      if(TARGET ${CMAKE_MATCH_1} AND NOT _what IN_LIST _read)
        list(APPEND _read "${_what}")
        get_target_property(_v ${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
        if(_v)
          list(APPEND _incs ${_v})
        endif()
      endif()
    elseif(_i MATCHES "[$<>]")
      string(REGEX MATCHALL "/[^;<>$,]+" _paths "${_i}")
      list(TRANSFORM _paths PREPEND -I)
      list(APPEND _flags ${_paths})
    else()
      list(APPEND _flags -I${_i})
    endif()
  endwhile()
  # the options that add include folders, as given
  set(_next OFF)
  foreach(_o IN LISTS _opts)
    string(REGEX REPLACE "^SHELL:" "" _o "${_o}")
    if(_next)
      list(APPEND _flags "${_o}")
      set(_next OFF)
    elseif(_o MATCHES "[$<>]")
      string(REGEX MATCHALL "-(I|isystem|iquote|idirafter) ?/[^;<>$,]+" _found "${_o}")
      foreach(_f IN LISTS _found)
        separate_arguments(_f UNIX_COMMAND "${_f}")
        list(APPEND _flags ${_f})
      endforeach()
    elseif(_o MATCHES "^-(I|isystem|iquote|idirafter)$")
      list(APPEND _flags "${_o}")
      set(_next ON)
    elseif(_o MATCHES "^-(I|isystem|iquote|idirafter)")
      separate_arguments(_o UNIX_COMMAND "${_o}")
      list(APPEND _flags ${_o})
    endif()
  endforeach()
  set(${out} ${_flags} PARENT_SCOPE)
endfunction()

# vestrel_check_floors()
# At configure time, once every folder was read (the top folder defers the call to its end, so a
# link added to a library by any folder read later counts too), for every library of src/ and app/
# (a library whose folder or any of whose sources lies there):
# - it was made by vestrel_add_library, an INTERFACE library included, so none has include
#   folders or links of its own making;
# - a library of a folder under a forms/ folder is a forms library (FORMS), so the symbol check of
#   tests/forms reads it;
# - a library with widgets (WIDGETS, FORMS, of a forms/ folder, or one that finds <QWidget>) does
#   not see the database: a probe compiled with the include flags of its own sources
#   (_vestrel_compile_flags) finds none of <QSqlQuery>, <QSqlDatabase> and the headers of the SQL
#   floor (src/data/sql), under any spelling from a folder of the source tree ("DatasetSql.h",
#   "sql/DatasetSql.h", "data/sql/DatasetSql.h", "src/data/sql/DatasetSql.h"). It is one call of
#   the compiler on a few preprocessor lines a library (tens of milliseconds), made again only
#   when the library's command or the probe changed.
# It names every fault it finds, each on a line of its own, then stops the configuration.
function(vestrel_check_floors)
  get_property(_made GLOBAL PROPERTY VESTREL_LIBRARIES)
  get_property(_forms GLOBAL PROPERTY VESTREL_FORMS_TARGETS)
  get_property(_widgets GLOBAL PROPERTY VESTREL_WIDGET_LIBRARIES)
  set(_roots ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/app)

  set(_probe "// What a library with widgets must not find (cmake/VestrelBuild.cmake, vestrel_check_floors).\n")
  string(APPEND _probe "#if !__has_include(<QString>) || (defined(VESTREL_WIDGETS) && !__has_include(<QWidget>))\n"
                       "#error VESTREL_BLIND\n#endif\n"
                       "#if defined(VESTREL_WIDGETS) || __has_include(<QWidget>)\n")
  foreach(_h <QSqlQuery> <QSqlDatabase>)
    string(APPEND _probe "#if __has_include(${_h})\n#error VESTREL_REACHES ${_h}\n#endif\n")
  endforeach()
  file(GLOB _floor RELATIVE ${CMAKE_SOURCE_DIR}/src/data/sql ${CMAKE_SOURCE_DIR}/src/data/sql/*.h)
  foreach(_h IN LISTS _floor)
    foreach(_p "" sql/ data/sql/ src/data/sql/)
      string(APPEND _probe "#if __has_include(\"${_p}${_h}\")\n#error VESTREL_REACHES \"${_p}${_h}\"\n#endif\n")
    endforeach()
  endforeach()
  string(APPEND _probe "#endif\n")
  set(_file ${CMAKE_BINARY_DIR}/floors-check/probe.cpp)
  file(CONFIGURE OUTPUT ${_file} CONTENT "${_probe}" @ONLY)
  separate_arguments(_cxxflags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")

  set(_faults)
  set(_checked)
  set(_dirs ${CMAKE_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _d)
    get_property(_subs DIRECTORY ${_d} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subs})
    get_property(_targets DIRECTORY ${_d} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_type ${_t} TYPE)
      if(NOT _type MATCHES "^(STATIC|SHARED|MODULE|OBJECT|INTERFACE)_LIBRARY$")
        continue()
      endif()
      # where it lives: its folder and its sources' folders
      get_target_property(_home ${_t} SOURCE_DIR)
      set(_places ${_home})
      set(_folders)
      foreach(_p SOURCES INTERFACE_SOURCES)
        get_target_property(_srcs ${_t} ${_p})
        if(NOT _srcs)
          continue()
        endif()
        foreach(_s IN LISTS _srcs)
          if(NOT _s MATCHES "[$<>]")
            cmake_path(ABSOLUTE_PATH _s BASE_DIRECTORY ${_home} NORMALIZE)
            cmake_path(GET _s PARENT_PATH _s)
            list(APPEND _places ${_s})
            list(APPEND _folders ${_s})
          endif()
        endforeach()
      endforeach()
      set(_ours OFF)
      set(_of_forms OFF)
      foreach(_p IN LISTS _places)
        foreach(_r IN LISTS _roots)
          cmake_path(IS_PREFIX _r "${_p}" NORMALIZE _in)
          if(_in)
            set(_ours ON)
          endif()
        endforeach()
      endforeach()
      if(NOT _ours)
        continue()
      endif()
      foreach(_f IN LISTS _folders)
        cmake_path(RELATIVE_PATH _f BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
        if(_f MATCHES "(^|/)forms(/|$)")
          set(_of_forms ON)
        endif()
      endforeach()
      if(NOT _t IN_LIST _made)
        list(APPEND _faults "${_t}: made without vestrel_add_library")
      endif()
      if(_of_forms AND NOT _t IN_LIST _forms)
        list(APPEND _faults "${_t}: a library of a forms/ folder, made without FORMS")
      endif()
      if(_type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      _vestrel_compile_flags(${_t} _flags)
      set(_defs)
      if(_of_forms OR _t IN_LIST _widgets OR _t IN_LIST _forms)
        set(_defs -DVESTREL_WIDGETS)
      endif()
      set(_command ${CMAKE_CXX_COMPILER} ${_cxxflags} -std=c++20 -fsyntax-only ${_defs} ${_flags} ${_file})
      list(APPEND _checked ${_t})
      # a library that passed with the same command and probe passes again without the compiler
      string(SHA1 _key "${_command}\n${_probe}")
      if("${VESTREL_FLOORS_OK_${_t}}" STREQUAL "${_key}")
        continue()
      endif()
      execute_process(COMMAND ${_command} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
      if(_rc EQUAL 0)
        set(VESTREL_FLOORS_OK_${_t} "${_key}" CACHE INTERNAL "")
        continue()
      endif()
      unset(VESTREL_FLOORS_OK_${_t} CACHE)
      string(REGEX MATCHALL "VESTREL_REACHES [^\n]+" _found "${_err}")
      list(TRANSFORM _found REPLACE "^VESTREL_REACHES " "")
      list(REMOVE_DUPLICATES _found)
      if(_found)
        list(JOIN _found " " _found)
        list(APPEND _faults "${_t}: a library with widgets that finds the database's headers: ${_found}")
      elseif(_err MATCHES "VESTREL_BLIND")
        list(APPEND _faults "${_t}: the floors' probe finds no Qt header with its include flags: ${_flags}")
      else()
        list(APPEND _faults "${_t}: the floors' probe does not compile: ${_err}")
      endif()
    endforeach()
  endwhile()
  if(_faults)
    list(TRANSFORM _faults PREPEND "  ")
    list(JOIN _faults "\n" _faults)
    message(FATAL_ERROR "The floors (HACKING.md, \"Floors\") do not hold:\n${_faults}\n"
      "Make every library with vestrel_add_library; a forms library takes the SQL floor and Qt SQL "
      "from nowhere: its area's library builds the statements.")
  endif()
  list(LENGTH _checked _n)
  message(STATUS "Floors checked: ${_n} libraries")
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

# vestrel_check_rules_without_widgets()
# At configure time, for every library without widgets (vestrel_add_library without WIDGETS):
# a source that includes <QWidget>, compiled with the include folders the library hands to its
# users, must fail, while one that includes <QString> builds. So a rules library that reaches
# Qt Widgets through any library it links stops the configuration, naming itself.
function(vestrel_check_rules_without_widgets)
  get_property(_libs GLOBAL PROPERTY VESTREL_RULES_LIBRARIES)
  set(_dir ${CMAKE_BINARY_DIR}/no-widgets-check)
  file(WRITE ${_dir}/widget.cpp "#include <QWidget>\nint vestrelProbe() { return 0; }\n")
  file(WRITE ${_dir}/core.cpp "#include <QString>\nint vestrelProbe() { return 0; }\n")
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  foreach(lib IN LISTS _libs)
    set(_incs)
    set(_seen)
    set(_todo ${lib})
    while(_todo)
      list(POP_FRONT _todo _t)
      if(NOT TARGET ${_t} OR _t IN_LIST _seen)
        continue()
      endif()
      list(APPEND _seen ${_t})
      get_target_property(_inc ${_t} INTERFACE_INCLUDE_DIRECTORIES)
      if(_inc)
        list(APPEND _incs ${_inc})
      endif()
      get_target_property(_imported ${_t} IMPORTED)
      if(NOT _imported)
        get_target_property(_links ${_t} LINK_LIBRARIES)
      else()
        get_target_property(_links ${_t} INTERFACE_LINK_LIBRARIES)
      endif()
      if(_links)
        foreach(_l IN LISTS _links)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _l "${_l}")
          if(NOT _l MATCHES "[$<>]")
            list(APPEND _todo ${_l})
          endif()
        endforeach()
      endif()
    endwhile()
    list(FILTER _incs EXCLUDE REGEX "[$<>]")
    list(REMOVE_DUPLICATES _incs)
    string(SHA1 _key "${_incs}")
    if("${VESTREL_NO_WIDGETS_${lib}}" STREQUAL "${_key}")
      continue()
    endif()
    try_compile(_core_ok ${_dir}/core-${lib} SOURCES ${_dir}/core.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${_incs}" -DCMAKE_POSITION_INDEPENDENT_CODE=ON CXX_STANDARD 20)
    try_compile(_widget_ok ${_dir}/widget-${lib} SOURCES ${_dir}/widget.cpp
      CMAKE_FLAGS "-DINCLUDE_DIRECTORIES=${_incs}" -DCMAKE_POSITION_INDEPENDENT_CODE=ON CXX_STANDARD 20)
    if(NOT _core_ok)
      message(FATAL_ERROR "The no-widgets check cannot compile with ${lib}'s include folders.")
    endif()
    if(_widget_ok)
      message(FATAL_ERROR "${lib} is a library without widgets but reaches Qt Widgets: "
                          "<QWidget> compiles with its include folders. Move the form code to forms/.")
    endif()
    set(VESTREL_NO_WIDGETS_${lib} "${_key}" CACHE INTERNAL "")
  endforeach()
  message(STATUS "Libraries without widgets (checked): ${_libs}")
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
