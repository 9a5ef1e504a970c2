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

# GMP as its own DLL, as the program links it, so that a user can put a changed GMP in its place.
get_filename_component(gmp_prefix ${GMP_LIBRARY} DIRECTORY)
get_filename_component(gmp_prefix ${gmp_prefix} DIRECTORY)
file(GLOB gmp_dlls ${gmp_prefix}/bin/libgmp-[0-9]*.dll)
if(NOT gmp_dlls)
    message(FATAL_ERROR "no GMP DLL in ${gmp_prefix}/bin: tools/windows-deps.sh builds it")
endif()
foreach(dll IN LISTS gmp_dlls)
    velquor_install_stripped(${dll} .)
endforeach()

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

# The licences: each library's copyright file from its Debian source, and the full texts of the GNU
# licences they name (Debian's copyright files point to the system's copies, which Windows lacks).
install(FILES copyright DESTINATION . RENAME copyright.txt)
install(FILES ${qt_prefix}/share/doc/qt6-base/copyright DESTINATION licenses RENAME qt6-base.txt)
install(FILES ${gmp_prefix}/share/doc/gmp/copyright DESTINATION licenses RENAME gmp.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright DESTINATION licenses
        RENAME gcc-runtime.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses RENAME mingw-w64.txt)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION licenses RENAME fonts-liberation.txt)
foreach(licence LGPL-3 GPL-2 GPL-3)
    install(FILES /usr/share/common-licenses/${licence} DESTINATION licenses RENAME ${licence}.txt)
endforeach()

# Where the libraries' sources are and how to use changed ones: the Debian source packages by name
# and version, as tools/windows-deps.sh recorded them and as dpkg knows the compiler's.
function(velquor_source_of library out)
    set(file ${VELQUOR_WINDOWS_DEPS}/${library}.source)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: tools/windows-deps.sh writes it")
    endif()
    file(STRINGS ${file} line LIMIT_COUNT 1)
    set(${out} "${line}" PARENT_SCOPE)
endfunction()
velquor_source_of(qt qt_source)
velquor_source_of(gmp gmp_source)
set(velquor_sources "${qt_source}" "${gmp_source}")
foreach(package gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
                    OUTPUT_VARIABLE source RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg does not know ${package}")
    endif()
    list(APPEND velquor_sources "${source}")
endforeach()
# As apt-get source takes them: name=version.
list(TRANSFORM velquor_sources REPLACE " " "=")
list(JOIN velquor_sources " " velquor_sources)
get_filename_component(velquor_gmp_dll ${gmp_dlls} NAME)
configure_file(${CMAKE_CURRENT_LIST_DIR}/LEIA-ME.txt.in ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.txt DESTINATION .)

# The values reach the installer's script as they stand here: backslashes, quotes and $ included.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME velquor)
set(CPACK_PACKAGE_VENDOR "${VELQUOR_PUBLISHER}")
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
    set(CPACK_NSIS_MUI_ICON ${velquor_ico})
    set(CPACK_NSIS_MUI_UNIICON ${velquor_ico})
    # The entry Windows lists under installed apps: one key for every version, so that a newer one
    # installs over it. The installer asks for administrator rights and installs for every user of
    # the machine (Program Files, the entry under HKLM).
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Velquor)
    set(CPACK_NSIS_URL_INFO_ABOUT "https://www.velquor.example.org")
    set(CPACK_NSIS_CONTACT "velquor@example.org")
    set(velquor_uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velquor")
    # The size Windows shows, in KiB: what the installer's one section unpacks.
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "SectionGetSize 0 $0
  WriteRegDWORD SHCTX \"${velquor_uninstall_key}\" \"EstimatedSize\" $0")
    # The template removes the installer's own key but leaves the publisher's key above it.
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "DeleteRegKey SHCTX \"Software\\${VELQUOR_PUBLISHER}\\Velquor\"
  DeleteRegKey /ifempty SHCTX \"Software\\${VELQUOR_PUBLISHER}\"")
endif()
# velquor-<version>-win64.zip, but velquor-<version>-setup.exe for the installer.
set(CPACK_PACKAGE_FILE_NAME velquor-${PROJECT_VERSION}-win64)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/cpack-windows.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
     "if(CPACK_GENERATOR STREQUAL \"NSIS\")\n    set(CPACK_PACKAGE_FILE_NAME velquor-${PROJECT_VERSION}-setup)\nendif()\n")
include(CPack)
