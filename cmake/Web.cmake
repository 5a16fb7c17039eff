# Settings of the browser build (Emscripten, WebAssembly, WebGL2). Included from the top level
# instead of the host's package lookups: the toolchain finds packages only in its own sysroot,
# so the header-only libraries the engine uses are taken from the host through a folder that
# holds nothing else (adding /usr/include itself would hide the sysroot's C library).

set(MILLINER_HOST_INCLUDE_DIR /usr/include CACHE PATH "Where the host's header-only libraries are")
set(_webIncludes ${PROJECT_BINARY_DIR}/web-host-include)
file(MAKE_DIRECTORY ${_webIncludes})
foreach(lib nlohmann glm stb CLI)
  if(NOT EXISTS ${MILLINER_HOST_INCLUDE_DIR}/${lib})
    message(FATAL_ERROR "${MILLINER_HOST_INCLUDE_DIR}/${lib} is missing (scripts/install-deps.sh installs it)")
  endif()
  file(CREATE_LINK ${MILLINER_HOST_INCLUDE_DIR}/${lib} ${_webIncludes}/${lib} SYMBOLIC)
endforeach()

foreach(target nlohmann_json::nlohmann_json glm::glm CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${_webIncludes})
endforeach()

# The whole program, libraries included, is built with exceptions: the engine reports
# failures by throwing. libc++ 13 knows coroutines only as std::experimental, which it
# flags as deprecated on every use; engine/async/Coroutine.h maps the names.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# WebGL2 is OpenGL ES 3.0: the GL device links it like the native GLES library.
add_library(milliner_webgl INTERFACE)
target_link_options(milliner_webgl INTERFACE -sUSE_WEBGL2=1 -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
