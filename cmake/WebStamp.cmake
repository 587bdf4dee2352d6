# Writes the service worker with the build's stamp: a hash of the files it caches, so each
# new build gets a cache of its own and the old one is dropped (cmake -P, after each link).
set(stamp_input "")
foreach(file colouring.js colouring.wasm colouring.data index.html manifest.webmanifest icon.svg)
    file(SHA256 ${BUILD}/${file} hash)
    string(APPEND stamp_input "${hash}")
endforeach()
string(SHA256 stamp "${stamp_input}")
string(SUBSTRING "${stamp}" 0 16 BUILD_STAMP)
configure_file(${SOURCE} ${OUTPUT} @ONLY)
