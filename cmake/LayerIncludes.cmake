# Keeps includes pointing down the layers: a source file may include headers of its own
# folder and of the levels below it, never of its own level's other folders or of a level
# above. The CMake targets state the same direction with target_link_libraries.
#
#   cmake -DSOURCE_DIR=<repository root> -P cmake/LayerIncludes.cmake
# fails naming every file and include that breaks the rule. Tests, benchmarks and fuzz
# targets sit outside the layers and may include anything.

cmake_policy(PUSH)
cmake_policy(VERSION 3.25)

# Levels, lowest first; folders on one line are peers and must not include each other.
# A file belongs to the longest folder that holds it (app/base is not app).
# The game reaches the outside services (analytics) from below the UI, so integration sits
# under it; so does the coin fly-out (ui/coins), which the trade starts. The optional modules
# build on the engine, the profile and the shared helpers and never on the game or each other;
# each module's example/ folder installs it with example choices and may use the game's UI.
set(MILLINER_LAYER_LEVELS
  "engine"
  "platform content persistence app/base"
  "app/common"
  "integration ui/coins modules/shop modules/quests modules/rate modules/services"
  "game"
  "ui"
  "app modules/shop/example modules/quests/example modules/rate/example modules/services/example"
  "program")

# The layer folder that holds `path` (relative to the repository root), or "" for none.
function(_milliner_layer_of path outVar)
  set(best "")
  foreach(level IN LISTS MILLINER_LAYER_LEVELS)
    separate_arguments(folders UNIX_COMMAND "${level}")
    foreach(folder IN LISTS folders)
      string(LENGTH "${folder}" length)
      string(LENGTH "${best}" bestLength)
      if(length GREATER bestLength AND path MATCHES "^${folder}/")
        set(best "${folder}")
      endif()
    endforeach()
  endforeach()
  set(${outVar} "${best}" PARENT_SCOPE)
endfunction()

function(_milliner_level_of folder outVar)
  set(index 0)
  foreach(level IN LISTS MILLINER_LAYER_LEVELS)
    separate_arguments(folders UNIX_COMMAND "${level}")
    if(folder IN_LIST folders)
      set(${outVar} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${outVar} -1 PARENT_SCOPE)
endfunction()

# Sets `outVar` to one line per broken rule: "<file>: #include <what> (<why>)".
function(milliner_layer_include_problems root outVar)
  set(problems "")
  set(scanned 0)
  foreach(level IN LISTS MILLINER_LAYER_LEVELS)
    separate_arguments(folders UNIX_COMMAND "${level}")
    foreach(folder IN LISTS folders)
      if(NOT IS_DIRECTORY "${root}/${folder}")
        if(folder MATCHES "^modules/")
          continue()  # a package may ship without an optional module
        endif()
        list(APPEND problems "${folder}/: layer folder is missing (rename it in cmake/LayerIncludes.cmake too)")
        continue()
      endif()
      file(GLOB_RECURSE sources RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.hpp"
           "${root}/${folder}/*.cpp" "${root}/${folder}/*.cc" "${root}/${folder}/*.inl")
      list(SORT sources)
      foreach(source IN LISTS sources)
        _milliner_layer_of("${source}" owner)
        if(NOT owner STREQUAL folder)
          continue()  # scanned with the deeper folder that owns it
        endif()
        math(EXPR scanned "${scanned} + 1")
        _milliner_level_of("${owner}" ownerLevel)
        file(STRINGS "${root}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
        foreach(line IN LISTS lines)
          string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
          _milliner_layer_of("${included}" target)
          if(target STREQUAL "" OR target STREQUAL owner)
            continue()
          endif()
          _milliner_level_of("${target}" targetLevel)
          if(targetLevel GREATER ownerLevel)
            list(APPEND problems "${source}: #include \"${included}\" (${target}/ is a higher layer than ${owner}/)")
          elseif(targetLevel EQUAL ownerLevel)
            list(APPEND problems "${source}: #include \"${included}\" (${target}/ and ${owner}/ are peers)")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endforeach()
  if(scanned EQUAL 0)
    list(APPEND problems "${root}: no source file found in any layer folder")
  endif()
  set(${outVar} "${problems}" PARENT_SCOPE)
endfunction()

cmake_policy(POP)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository root> -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  milliner_layer_include_problems("${SOURCE_DIR}" problems)
  if(problems)
    list(LENGTH problems count)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${count} include(s) against the layer order:\n  ${text}")
  endif()
  message(STATUS "includes follow the layer order")
endif()
