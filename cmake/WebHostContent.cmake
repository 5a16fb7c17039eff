# The browser build's content: the generators (cairo art, the texture cache, the sound
# synthesiser) are host programs, so a native build of this same tree under
# <build>/host runs them, and their output is copied to <build>/generated-assets, where
# the game's runner looks for it, before the page's files are packed.
include(ExternalProject)

set(MILLINER_HOST_BUILD_DIR ${PROJECT_BINARY_DIR}/host CACHE PATH "Native build that runs the content generators")
# The page downloads the PNGs, not the decoded-texture cache, so the host does not write it.
set(_hostArgs -DCMAKE_BUILD_TYPE=Release -DMILLINER_BUILD_TESTS=OFF -DMILLINER_BUILD_BENCH=OFF -DMILLINER_TEXTURE_CACHE=OFF)
if(CMAKE_UNITY_BUILD)
  list(APPEND _hostArgs -DCMAKE_UNITY_BUILD=ON)
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND _hostArgs -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
set(MILLINER_GENERATED_ASSET_DIR ${PROJECT_BINARY_DIR}/generated-assets CACHE INTERNAL "")

ExternalProject_Add(milliner_host_content
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${MILLINER_HOST_BUILD_DIR}
  CMAKE_ARGS ${_hostArgs}
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${MILLINER_HOST_BUILD_DIR} --target content_art content_sound_files
  INSTALL_COMMAND ${CMAKE_COMMAND} -E copy_directory ${MILLINER_HOST_BUILD_DIR}/generated-assets
                  ${MILLINER_GENERATED_ASSET_DIR}
  # The host's own build decides what is out of date; ninja there is quick when nothing is.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${MILLINER_HOST_BUILD_DIR}/generated-assets/textures/.stamp
                   ${MILLINER_HOST_BUILD_DIR}/generated-assets/sounds/.stamp
  USES_TERMINAL_BUILD ON)

# The names the rest of the tree depends on, as in the native build.
add_custom_target(content_art)
add_custom_target(content_sound_files)
add_dependencies(content_art milliner_host_content)
add_dependencies(content_sound_files milliner_host_content)
