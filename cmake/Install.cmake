# `cmake --install`: the program, its content folder, and what a desktop needs to show it
# (a menu entry, icons, AppStream metadata, a man page).
#
# The program looks for its installed content at <program folder>/../share/colouring-game/
# content, so the program goes to bin/ and the data to share/ whatever GNUInstallDirs says.

set(COLOURING_APP_ID org.colouringgame.Colouring)
set(COLOURING_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(COLOURING_ICON_SIZES 48 64 128 256)
# The icon is the fish, the first picture of the tap-colouring levels.
set(COLOURING_ICON_PICTURE ${CMAKE_SOURCE_DIR}/content/pictures/fish.svg)

install(TARGETS colouring RUNTIME DESTINATION bin)

foreach(file IN LISTS COLOURING_CONTENT_FILES)
    get_filename_component(folder ${file} DIRECTORY)
    install(FILES ${CMAKE_SOURCE_DIR}/content/${file}
            DESTINATION share/colouring-game/content/${folder})
endforeach()

install(FILES ${COLOURING_PACKAGING_DIR}/${COLOURING_APP_ID}.desktop
        DESTINATION share/applications)
install(FILES ${COLOURING_PACKAGING_DIR}/${COLOURING_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${COLOURING_PACKAGING_DIR}/colouring.6 DESTINATION share/man/man6)

# The icons are drawn from the picture at build time.
add_executable(colouring_icons ${COLOURING_PACKAGING_DIR}/MakeIcons.cpp)
target_link_libraries(colouring_icons PRIVATE engine)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files)
foreach(size IN LISTS COLOURING_ICON_SIZES)
    list(APPEND icon_files ${icon_dir}/${size}x${size}.png)
    install(FILES ${icon_dir}/${size}x${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${COLOURING_APP_ID}.png)
endforeach()
add_custom_command(
    OUTPUT ${icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
    COMMAND colouring_icons ${COLOURING_ICON_PICTURE} ${icon_dir} ${COLOURING_ICON_SIZES}
    DEPENDS colouring_icons ${COLOURING_ICON_PICTURE}
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_target(colouring_icon_files ALL DEPENDS ${icon_files})
install(FILES ${COLOURING_ICON_PICTURE} DESTINATION share/icons/hicolor/scalable/apps
        RENAME ${COLOURING_APP_ID}.svg)

# Installs into a fresh folder and runs the installed game, and a copy of the build.
add_test(NAME Install.InstalledAndCopiedGamesRun
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/InstallTest.sh ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:colouring> ${CMAKE_COMMAND})
set_tests_properties(Install.InstalledAndCopiedGamesRun PROPERTIES TIMEOUT 300 LABELS install)
