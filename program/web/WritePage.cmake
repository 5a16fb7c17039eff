# Writes the page (index.html) with the sizes of the program and the packed content it was
# built with: the loading bar's expected bytes where a server sends no Content-Length.
# Usage: cmake -DSOURCE=index.html -DOUTPUT=page/index.html -DWASM=milliner.wasm -DDATA=milliner.data -P WritePage.cmake
file(SIZE ${WASM} MILLINER_WASM_BYTES)
file(SIZE ${DATA} MILLINER_DATA_BYTES)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
