# The DejaVu fonts come from the system (Debian's fonts-dejavu-core), copied into the build
# tree at build time; the font loader finds them there through MILLINER_FONT_DIR.
set(MILLINER_FONT_DIR ${PROJECT_BINARY_DIR}/fonts)
set(milliner_font_copies)
foreach(font DejaVuSans DejaVuSans-Bold)
  set(source /usr/share/fonts/truetype/dejavu/${font}.ttf)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} is missing: install the Debian package fonts-dejavu-core")
  endif()
  add_custom_command(OUTPUT ${MILLINER_FONT_DIR}/${font}.ttf
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${MILLINER_FONT_DIR}/${font}.ttf
    DEPENDS ${source})
  list(APPEND milliner_font_copies ${MILLINER_FONT_DIR}/${font}.ttf)
endforeach()
add_custom_target(milliner_fonts DEPENDS ${milliner_font_copies})
add_dependencies(engine_render milliner_fonts)
target_compile_definitions(engine_render PRIVATE MILLINER_FONT_DIR="${MILLINER_FONT_DIR}")
