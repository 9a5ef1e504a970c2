# velquor.exe's Windows resource: the application icon (the launcher's picture at 16, 24, 32, 48 and
# 256 pixels, rendered by rsvg-convert and packed by windows-icon.py) and the version information,
# with the publisher and copyright line of the package's other metadata.
set(VELQUOR_PUBLISHER "Equipe Velquor")
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/copyright velquor_copyright REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "© " velquor_copyright "${velquor_copyright}")

find_program(VELQUOR_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VELQUOR_ICON_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(velquor_icon_svg ${PROJECT_SOURCE_DIR}/resources/icons/velquor.svg)
set(velquor_icon_dir ${PROJECT_BINARY_DIR}/windows-icon)
set(velquor_ico ${velquor_icon_dir}/velquor.ico)
set(velquor_icon_pngs)
set(velquor_icon_commands)
foreach(size 16 24 32 48 256)
    set(png ${velquor_icon_dir}/velquor-${size}.png)
    list(APPEND velquor_icon_pngs ${png})
    list(APPEND velquor_icon_commands COMMAND ${VELQUOR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png}
         ${velquor_icon_svg})
endforeach()
file(MAKE_DIRECTORY ${velquor_icon_dir})
add_custom_command(OUTPUT ${velquor_ico} ${velquor_icon_commands}
    COMMAND ${VELQUOR_ICON_PYTHON} ${PROJECT_SOURCE_DIR}/packaging/windows-icon.py ${velquor_ico}
            ${velquor_icon_pngs}
    DEPENDS ${velquor_icon_svg} ${PROJECT_SOURCE_DIR}/packaging/windows-icon.py VERBATIM
    COMMENT "Making velquor.ico")
add_custom_target(velquor_icon DEPENDS ${velquor_ico})

set(velquor_rc ${PROJECT_BINARY_DIR}/velquor.rc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velquor.rc.in ${velquor_rc} @ONLY)
set_source_files_properties(${velquor_rc} PROPERTIES OBJECT_DEPENDS ${velquor_ico})
target_sources(velquor PRIVATE ${velquor_rc})
add_dependencies(velquor velquor_icon)
