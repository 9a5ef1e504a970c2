# The Windows deliverable. `cpack` in the build directory makes velquor-<version>-win64.zip, a folder
# that runs where it is unpacked, and, where NSIS is installed (Debian's nsis), velquor-<version>-setup.exe
# with a Start menu entry and an uninstaller. The folder holds velquor.exe with the Qt and MinGW runtime
# DLLs beside it, the windows platform and style plugins, Qt's Portuguese texts for its dialogs, the
# window font, and the licences of what it carries.
install(TARGETS velquor RUNTIME DESTINATION .)

# The DLLs are copied stripped into the build directory and installed from there (cpack strips only
# what the project builds itself).
function(velquor_install_stripped path destination)
    get_filename_component(name ${path} NAME)
    set(stripped ${CMAKE_CURRENT_BINARY_DIR}/stripped/${destination}/${name})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/stripped/${destination})
    execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${stripped} ${path} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cannot strip ${path}")
    endif()
    install(FILES ${stripped} DESTINATION ${destination})
endfunction()

# Qt for Windows as tools/windows-deps.sh installed it.
set(qt_prefix ${QT6_INSTALL_PREFIX})
foreach(module Core Gui Widgets)
    velquor_install_stripped(${qt_prefix}/bin/Qt6${module}.dll .)
endforeach()
velquor_install_stripped(${qt_prefix}/plugins/platforms/qwindows.dll platforms)
velquor_install_stripped(${qt_prefix}/plugins/styles/qwindowsvistastyle.dll styles)
# Without it Qt would look for its plugins and texts in the folder above the program's.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/qt.conf DESTINATION .)
# The texts are the same files on every platform: the build machine's own.
find_file(VELQUOR_QTBASE_PT_BR qtbase_pt_BR.qm PATHS ${QT_HOST_PATH}/share/qt6/translations NO_DEFAULT_PATH
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${VELQUOR_QTBASE_PT_BR} DESTINATION translations)

# The GCC and winpthread runtime DLLs that the program and Qt link.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${dll}")
    endif()
    velquor_install_stripped(${path} .)
endforeach()

# The windows' font is not part of Windows: the program loads it from fonts/ at start.
foreach(style Regular Bold)
    find_file(VELQUOR_FONT_${style} LiberationSansNarrow-${style}.ttf PATHS /usr/share/fonts/truetype/liberation
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    install(FILES ${VELQUOR_FONT_${style}} DESTINATION fonts)
endforeach()

install(FILES copyright DESTINATION . RENAME copyright.txt)
install(FILES ${qt_prefix}/share/doc/qt6-base/copyright DESTINATION licenses RENAME qt6-base.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright DESTINATION licenses
        RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME mingw-w64.txt)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION licenses RENAME fonts-liberation.txt)

set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VENDOR "Equipe Velquor")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Velquor)
set(CPACK_PACKAGE_EXECUTABLES velquor Velquor)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR ZIP)
find_program(VELQUOR_MAKENSIS makensis)
if(VELQUOR_MAKENSIS)
    list(APPEND CPACK_GENERATOR NSIS)
    set(CPACK_NSIS_EXECUTABLE ${VELQUOR_MAKENSIS})
    # A 64-bit installer for a 64-bit program, installing under Program Files rather than
    # Program Files (x86); it also needs no 32-bit Wine to be tested.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_PACKAGE_NAME Velquor)
    set(CPACK_NSIS_DISPLAY_NAME Velquor)
    set(CPACK_NSIS_INSTALLED_ICON_NAME velquor.exe)
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN velquor.exe)
endif()
# velquor-<version>-win64.zip, but velquor-<version>-setup.exe for the installer.
set(CPACK_PACKAGE_FILE_NAME velquor-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-windows.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n    set(CPACK_PACKAGE_FILE_NAME velquor-${PROJECT_VERSION}-setup)\nendif()\n")
include(CPack)
