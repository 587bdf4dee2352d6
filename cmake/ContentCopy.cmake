# The content folder's data files (fonts, pictures, level files; not its C++ sources), kept
# up to date in a "content" folder beside the built programs, so that a build folder, or a
# copy of it placed anywhere, finds them. The install rules ship the same list.

file(GLOB_RECURSE COLOURING_CONTENT_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/content
     ${CMAKE_SOURCE_DIR}/content/*)
list(FILTER COLOURING_CONTENT_FILES EXCLUDE REGEX "\\.(cpp|h|md)$")

# The programs are built straight into the build folder.
set(COLOURING_BUILT_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(content_copies)
foreach(file IN LISTS COLOURING_CONTENT_FILES)
    add_custom_command(
        OUTPUT ${COLOURING_BUILT_CONTENT_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/content/${file}
                ${COLOURING_BUILT_CONTENT_DIR}/${file}
        DEPENDS ${CMAKE_SOURCE_DIR}/content/${file}
        VERBATIM)
    list(APPEND content_copies ${COLOURING_BUILT_CONTENT_DIR}/${file})
endforeach()
add_custom_target(colouring_content_copy ALL DEPENDS ${content_copies})
add_dependencies(colouring colouring_content_copy)
