# hostid/cloud/ builds on hostid/: no source or header of hostid/ itself
# includes one of hostid/cloud/, so the two depend in one direction only.
#   cmake -DROOT=<source tree> -P include_direction.cmake
file(GLOB sources "${ROOT}/hostid/*.h" "${ROOT}/hostid/*.cpp")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" wrong REGEX "^#include \"hostid/cloud/")
  if(wrong)
    message(SEND_ERROR "${source}: ${wrong}")
  endif()
endforeach()
