# Forms that cannot reach the database.
#
# A forms library (src/<area>/forms) shows what its area's library reads and hands back what the
# user changed; the SQL text, the statements and the transactions live in the area's library.
# Two guards hold it:
# - at compile time, a forms library is compiled with VESTREL_FORMS_LIBRARY: the SQL layer's
#   headers (SqlComando.h, DbConnection.h, TransactionGuard.h, DmDataArquivo.h) stop with #error
#   under it, and cmake/forms-sql-guard shadows Qt's SQL execution headers with ones that stop too
#   (<QSqlQuery>, <qsqlquery.h>, <QtSql/QSqlQuery>, <QtSql/qsqlquery.h>, <QtSql>...), so an
#   include through any other header fails the build as well (a row's values, QSqlRecord and
#   QSqlField, stay allowed: forms show rows their area read);
# - at configure time, vestrel_check_forms_without_sql() reads every source of the forms folders
#   and stops the configuration naming the file and line that holds SQL text or includes the SQL
#   layer.
# The same file runs as a script on given folders, which is how the check itself is tested:
#   cmake -DVESTREL_FORMS_DIRS="dir;dir" -P cmake/VestrelFormsCheck.cmake

# SQL text in a C++ string literal (a statement's first word, upper case, right after the quote or
# after blanks), a dataset's SQL set from the form, or an include of the SQL layer, Qt's included
# (CamelCase or lower-case header, with or without the QtSql/ folder).
set(VESTREL_FORMS_SQL_PATTERNS
  "\"[ \t]*(SELECT|INSERT[ \t]+INTO|UPDATE|DELETE[ \t]+FROM|REPLACE[ \t]+INTO|CALL|WITH)[ \t\n\"]"
  "(^|[^A-Za-z0-9_])set[Ss][Qq][Ll]([^A-Za-z0-9_]|$)"
  "#[ \t]*include[ \t]*[<\"]([^>\"]*/)?(SqlComando|DbConnection|TransactionGuard|DmDataArquivo|CatalogGroups)\\.h[>\"]"
  "#[ \t]*include[ \t]*[<\"]([^>\"]*/)?(QSql(Query|Database|Error|Driver|Result|Index|QueryModel|TableModel|RelationalTableModel)|qsql(query|database|error|driver|result|index|querymodel|tablemodel|relationaltablemodel)\\.h|QtSql)[>\"]")
# The same statements in any other case, read from the line in lower case. A keyword alone is not
# enough there (a text may hold the word "select" or "update"): it must be followed by what makes
# it a statement (a column and a comma or FROM, INTO and a table, a table and SET, a routine and
# its parenthesis, a name and AS), or the literal must go on with a statement's clause (SET a
# column =, FROM a table and a clause, WHERE a column and a comparison).
set(_id "[a-z_`][a-z0-9_.`]*")
set(VESTREL_FORMS_SQL_ANYCASE_PATTERNS
  "\"[ \t]*select[ \t]+[^\"]*[ \t]from[ \t]+[a-z_`(]"
  "\"[ \t]*select[ \t]+(distinct[ \t]+)?([a-z_`][a-z0-9_.`]*|\\*)[ \t]*,"
  "\"[ \t]*(insert|replace)[ \t]+(ignore[ \t]+)?into[ \t]+${_id}"
  "\"[ \t]*update[ \t]+${_id}[ \t]+set[ \t]+${_id}[ \t]*="
  "\"[ \t]*set[ \t]+${_id}[ \t]*=[ \t]*([:?'0-9]|${_id})"
  "\"[ \t]*delete[ \t]+from[ \t]+${_id}"
  "\"[ \t]*call[ \t]+${_id}\\("
  "\"[ \t]*call[ \t]+[a-z_`][a-z0-9_`]*[_.][a-z0-9_.`]*[ \t]*\\("
  "\"[ \t]*with[ \t]+(recursive[ \t]+)?${_id}[ \t]+as[ \t]*\\("
  "\"[ \t]*from[ \t]+${_id}([ \t]+${_id})?[ \t]+(where|join|inner|left|right|order|group|limit)[ \t]"
  "\"[ \t]*from[ \t]+[a-z_`][a-z0-9_.`]*_[a-z0-9_.`]*[ \t]*(\"|$)"
  "\"[ \t]*where[ \t]+${_id}[ \t]*(=|<|>|!=|[ \t]like[ \t]|[ \t]in[ \t]*\\(|[ \t]is[ \t]|[ \t]between[ \t])")
unset(_id)

# vestrel_forms_sql_findings(<out-var> <folder>...)
# "file:line: text" for every line of the folders' .cpp/.h files that matches a pattern.
function(vestrel_forms_sql_findings out)
  set(_found)
  foreach(_dir IN LISTS ARGN)
    file(GLOB _files ${_dir}/*.cpp ${_dir}/*.h)
    foreach(_f IN LISTS _files)
      # One list item a line: the list's own separators and brackets are taken out first.
      file(READ ${_f} _text)
      string(REPLACE ";" "<sc>" _text "${_text}")
      string(REPLACE "[" "<lb>" _text "${_text}")
      string(REPLACE "]" "<rb>" _text "${_text}")
      string(REPLACE "\\" "<bs>" _text "${_text}")
      string(REPLACE "\n" ";" _lines "${_text}")
      # The same lines in lower case, read only where a literal starts with a statement's word.
      set(_word "\"[ \t]*(select|insert|replace|update|set|delete|call|with|from|where)[ \t]")
      string(TOLOWER "${_lines}" _lowers)
      set(_n 0)
      foreach(_line _lower IN ZIP_LISTS _lines _lowers)
        math(EXPR _n "${_n} + 1")
        set(_hit FALSE)
        foreach(_p IN LISTS VESTREL_FORMS_SQL_PATTERNS)
          if(_line MATCHES "${_p}")
            set(_hit TRUE)
            break()
          endif()
        endforeach()
        if(NOT _hit AND _lower MATCHES "${_word}")
          foreach(_p IN LISTS VESTREL_FORMS_SQL_ANYCASE_PATTERNS)
            if(_lower MATCHES "${_p}")
              set(_hit TRUE)
              break()
            endif()
          endforeach()
        endif()
        if(_hit)
          string(STRIP "${_line}" _t)
          list(APPEND _found "${_f}:${_n}: ${_t}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${_found}" PARENT_SCOPE)
endfunction()

# vestrel_forms_without_sql(<forms-target> <folder>)
# The compile-time guard on one forms library; the folder is read at configure time.
function(vestrel_forms_without_sql tgt dir)
  vestrel_forms_compile_guard(${tgt})
  set_property(GLOBAL APPEND PROPERTY VESTREL_FORMS_WITHOUT_SQL ${dir})
  set_property(GLOBAL APPEND PROPERTY VESTREL_FORMS_TARGETS ${tgt})
endfunction()

# Qt's SQL execution headers, by their include guards: defined beforehand, each of them is empty
# in a forms library whatever path names it (<qt6/QtSql/qsqldatabase.h> as well), so a form that
# reaches one of their classes does not compile. A row's values (qsqlrecord.h, qsqlfield.h) stay.
set(VESTREL_FORMS_QT_SQL_GUARDS QSQLDATABASE_H QSQLQUERY_H QSQLDRIVER_H QSQLDRIVERPLUGIN_H QSQLRESULT_H
    QSQLERROR_H QSQLINDEX_H QSQLQUERYMODEL_H QSQLTABLEMODEL_H QSQLRELATIONALTABLEMODEL_H
    QSQLRELATIONALDELEGATE_H)

# vestrel_forms_compile_guard(<target>)
# The compile-time guard alone, without registering a folder for the text check.
function(vestrel_forms_compile_guard tgt)
  target_compile_definitions(${tgt} PRIVATE VESTREL_FORMS_LIBRARY ${VESTREL_FORMS_QT_SQL_GUARDS})
  target_include_directories(${tgt} BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/cmake/forms-sql-guard
                                                    ${CMAKE_SOURCE_DIR}/cmake/forms-sql-guard/qualified)
endfunction()

# vestrel_check_forms_without_sql()
# The configure-time reading of every guarded forms folder.
function(vestrel_check_forms_without_sql)
  get_property(_dirs GLOBAL PROPERTY VESTREL_FORMS_WITHOUT_SQL)
  vestrel_forms_sql_findings(_found ${_dirs})
  if(_found)
    list(JOIN _found "\n  " _text)
    string(REPLACE "<sc>" ";" _text "${_text}")
    message(FATAL_ERROR "Forms that reach the database (move the SQL and the writes to the area's "
                        "library):\n  ${_text}")
  endif()
  list(LENGTH _dirs _count)
  message(STATUS "Forms folders without SQL (checked): ${_count}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED VESTREL_FORMS_DIRS)
  cmake_policy(SET CMP0007 NEW)
  vestrel_forms_sql_findings(_found ${VESTREL_FORMS_DIRS})
  if(_found)
    list(JOIN _found "\n  " _text)
    string(REPLACE "<sc>" ";" _text "${_text}")
    message(FATAL_ERROR "Forms that reach the database:\n  ${_text}")
  endif()
  message(STATUS "No SQL in ${VESTREL_FORMS_DIRS}")
endif()
