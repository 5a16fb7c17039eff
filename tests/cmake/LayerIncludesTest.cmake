# Runs the layer-include check on a small generated tree: the includes marked "bad" must
# each be reported with their file, the others must not be, and the tree without the bad
# files must pass.
#   cmake -DWORK_DIR=<scratch folder> -P tests/cmake/LayerIncludesTest.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/LayerIncludes.cmake)

if(NOT WORK_DIR)
  message(FATAL_ERROR "usage: cmake -DWORK_DIR=<scratch folder> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

# file | included line | expected
set(cases
  "engine/core/A.h|#include \"engine/core/B.h\"|ok"
  "engine/core/Up.h|#include \"game/creation/X.h\"|bad"
  "platform/sdl/Sdl.cpp|#include \"engine/core/A.h\"|ok"
  "persistence/Profile.h|#include \"engine/core/A.h\"|ok"
  "persistence/Save.h|#include \"app/base/Hub.h\"|bad"
  "app/base/Hub.h|#include \"engine/core/A.h\"|ok"
  "app/base/Hub.cpp|#include \"app/Root.h\"|bad"
  "app/base/Other.cpp|#include <app/AppTypes.h>|bad"
  "integration/ads/Ad.h|#include \"app/base/Hub.h\"|ok"
  "integration/ads/Up.h|#include \"game/trade/T.h\"|bad"
  "integration/ads/Helpers.h|#include \"app/common/Dates.h\"|ok"
  "app/common/Dates.h|#include \"persistence/Save.h\"|ok"
  "app/common/Up.h|#include \"integration/ads/Ad.h\"|bad"
  "game/creation/Level.h|#include \"integration/ads/Ad.h\"|ok"
  "game/trade/T.h|#include \"game/creation/X.h\"|ok"
  "game/creation/X.h|#include \"persistence/Save.h\"|ok"
  "game/creation/Spaced.h|  #  include \"ui/W.h\"|bad"
  "game/creation/Commented.h|// #include \"ui/W.h\"|ok"
  "game/creation/Lib.h|#include <glm/glm.hpp>|ok"
  "ui/W.h|#include \"integration/ads/Ad.h\"|ok"
  "ui/W.cpp|#include \"ui/coins/C.h\"|ok"
  "game/trade/Pay.cpp|#include \"ui/coins/C.h\"|ok"
  "ui/coins/C.h|#include \"persistence/Save.h\"|ok"
  "ui/coins/Up.h|#include \"ui/W.h\"|bad"
  "ui/coins/Game.h|#include \"game/trade/T.h\"|bad"
  "ui/coins/Peer.h|#include \"integration/ads/Ad.h\"|bad"
  "ui/Root.h|#include \"app/Root.h\"|bad"
  "content/Gen.cpp|#include \"engine/core/A.h\"|ok"
  "app/Root.h|#include \"ui/W.h\"|ok"
  "program/Main.cpp|#include \"app/Root.h\"|ok")

function(write_tree root withBad)
  file(REMOVE_RECURSE "${root}")
  foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 path)
    list(GET fields 1 line)
    list(GET fields 2 expected)
    if(expected STREQUAL "ok" OR withBad)
      file(WRITE "${root}/${path}" "// fixture\n${line}\n")
    endif()
  endforeach()
endfunction()

set(failures "")

write_tree("${WORK_DIR}/with-bad" TRUE)
milliner_layer_include_problems("${WORK_DIR}/with-bad" problems)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 path)
  list(GET fields 2 expected)
  set(reported FALSE)
  foreach(problem IN LISTS problems)
    if(problem MATCHES "^${path}: #include ")
      set(reported TRUE)
    endif()
  endforeach()
  if(expected STREQUAL "bad" AND NOT reported)
    list(APPEND failures "not reported: ${case}")
  elseif(expected STREQUAL "ok" AND reported)
    list(APPEND failures "reported although allowed: ${case}")
  endif()
endforeach()

write_tree("${WORK_DIR}/clean" FALSE)
milliner_layer_include_problems("${WORK_DIR}/clean" problems)
if(problems)
  list(APPEND failures "clean tree reported: ${problems}")
endif()

# A folder of the table that is gone must not make the check pass quietly.
file(REMOVE_RECURSE "${WORK_DIR}/clean/integration")
milliner_layer_include_problems("${WORK_DIR}/clean" problems)
if(NOT problems MATCHES "integration/: layer folder is missing")
  list(APPEND failures "missing integration/ not reported: ${problems}")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "layer check:\n  ${text}")
endif()
