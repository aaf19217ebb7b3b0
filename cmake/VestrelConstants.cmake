# Reads config/constants.env (shared with the database scripts) into the generated header
# VestrelConstants.h and the generated VestrelVersion.h.

set(VESTREL_CONSTANTS_FILE ${CMAKE_SOURCE_DIR}/config/constants.env)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VESTREL_CONSTANTS_FILE})
file(STRINGS ${VESTREL_CONSTANTS_FILE} _lines REGEX "^[A-Z_0-9]+=")
set(_body "")
foreach(_line IN LISTS _lines)
  string(REGEX MATCH "^([A-Z_0-9]+)=(.*)$" _m "${_line}")
  set(_key ${CMAKE_MATCH_1})
  set(_value "${CMAKE_MATCH_2}")
  string(REPLACE "\\" "\\\\" _value "${_value}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  set(${_key} "${CMAKE_MATCH_2}")
  string(APPEND _body "inline constexpr char ${_key}[] = \"${_value}\";\n")
endforeach()

set(VESTREL_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${VESTREL_GENERATED_DIR}/VestrelConstants.h CONTENT
"// Generated from config/constants.env; do not edit.
#pragma once
namespace VestrelConstants {
${_body}} // namespace VestrelConstants
")
file(CONFIGURE OUTPUT ${VESTREL_GENERATED_DIR}/VestrelVersion.h CONTENT
"// Generated from the CMake project version; do not edit.
#pragma once
namespace VestrelVersion {
inline constexpr int Major = ${PROJECT_VERSION_MAJOR};
inline constexpr int Minor = ${PROJECT_VERSION_MINOR};
inline constexpr int Release = ${PROJECT_VERSION_PATCH};
inline constexpr int Build = ${PROJECT_VERSION_TWEAK};
inline constexpr char Text[] = \"${PROJECT_VERSION}\";
} // namespace VestrelVersion
")
# Not a library of src/: only the folder of the generated headers, so vestrel_add_library (whose
# folders and links are the floors') is not for it.
add_library(vestrel_generated INTERFACE)
target_include_directories(vestrel_generated INTERFACE ${VESTREL_GENERATED_DIR})
