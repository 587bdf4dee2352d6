# The web build (`cmake --preset web`, emscripten): the engine without SDL and FreeType
# (stb_truetype reads the font), the game, the content and app/web/, linked into
# colouring.js and colouring.wasm, with the content packed into colouring.data, beside the
# page, service worker, manifest and icon from web/. The same source lists as the desktop
# build, so a new scene or component comes along without an edit here. No tests or tools:
# the desktop builds check the layers and run the unit tests; scripts/web-test.sh plays this
# build in a browser.

set(CMAKE_EXECUTABLE_SUFFIX ".js")
# Debian's emscripten finds the Node modules of its linker in /usr/share/nodejs; the links
# get it themselves, so a plain `cmake --build build/web` works from any shell.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
# The web toolchain's Clang still runs coroutines through std::experimental, and says so.
# The pixel loops' four-lane vectors become WebAssembly SIMD (every current browser has it).
add_compile_options(-Wno-deprecated-experimental-coroutine -msimd128)
find_path(STB_INCLUDE_DIR stb_truetype.h PATHS /usr/include PATH_SUFFIXES stb
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "engine/platform/sdl/|engine/gfx/FontFaceFreeType.cpp")
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC ${STB_INCLUDE_DIR})

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

file(GLOB_RECURSE CONTENT_SOURCES CONFIGURE_DEPENDS content/*.cpp)
add_library(content STATIC ${CONTENT_SOURCES})
target_link_libraries(content PUBLIC game)

add_executable(colouring app/web/WebMain.cpp app/Options.cpp app/ParentSettings.cpp)
target_link_libraries(colouring PRIVATE content)
include(cmake/ContentCopy.cmake)

set(WEB_PLATFORM_JS ${CMAKE_SOURCE_DIR}/engine/platform/web/html5_platform.js)
set(WEB_PRE_JS ${CMAKE_SOURCE_DIR}/web/pre.js)
# The heap grows in 8 MB steps rather than by a fifth of itself, so a phone holds little more
# than the game uses.
target_link_options(colouring PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMEMORY_GROWTH_LINEAR_STEP=8MB
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free -lidbfs.js
    --js-library ${WEB_PLATFORM_JS} --pre-js ${WEB_PRE_JS}
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content")
set_property(TARGET colouring APPEND PROPERTY LINK_DEPENDS ${WEB_PLATFORM_JS} ${WEB_PRE_JS}
             ${content_copies})

# The page and what makes it installable and offline. The service worker's cache is named
# after a stamp of this build's files, so a new build replaces the cached one.
set(WEB_PAGE_FILES index.html manifest.webmanifest icon.svg)
foreach(file IN LISTS WEB_PAGE_FILES)
    configure_file(${CMAKE_SOURCE_DIR}/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
endforeach()
add_custom_command(TARGET colouring POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web/sw.js
            -DOUTPUT=${CMAKE_BINARY_DIR}/sw.js -DBUILD=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/WebStamp.cmake
    VERBATIM)

# The unit tests of what differs on the web toolchain (its standard library has no float
# from_chars or bit_cast; the page's pointer translation; the pixel loops compiled to
# WebAssembly SIMD; the page's banded drawing and scene loads in steps), built by the same compiler with
# Debian's GoogleTest sources and run under Node: `cmake --build build/web --target
# web_unit_tests && node build/web/web_unit_tests.js` (scripts/web-test.sh does).
set(GTEST_SOURCE_DIR /usr/src/googletest/googletest)
if(EXISTS ${GTEST_SOURCE_DIR}/src/gtest-all.cc)
    add_executable(web_unit_tests EXCLUDE_FROM_ALL
        tests/engine/core/ParseFloatTest.cpp
        tests/engine/core/SceneLoadInStepsTest.cpp
        tests/engine/gfx/CompositorBudgetTest.cpp
        tests/engine/gfx/CompositorRedrawTest.cpp
        tests/engine/gfx/CompositorTest.cpp
        tests/engine/gfx/RunRasteriserTest.cpp
        tests/engine/platform/web/WebPointerTranslatorTest.cpp
        ${GTEST_SOURCE_DIR}/src/gtest-all.cc ${GTEST_SOURCE_DIR}/src/gtest_main.cc)
    target_include_directories(web_unit_tests SYSTEM PRIVATE ${GTEST_SOURCE_DIR}/include
                               ${GTEST_SOURCE_DIR})
    target_link_libraries(web_unit_tests PRIVATE engine)
    target_link_options(web_unit_tests PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1
                        -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1)
endif()
