# Run with cmake -P -DCORE=<the core/ folder>: each folder of core/ includes only what its row
# below names (its own files, the shared headers at core/'s root, and the folders it builds on),
# and no units of core/ include each other in a circle.
#
# The rule is checked on the #include lines of the sources, not by compiling each folder with an
# include path of its own as the layer checks do: the core is one library with one include path,
# so a per-folder view would only prove the few headers a check names, where a scan sees every
# include of every file, and needs no compiler.
cmake_minimum_required(VERSION 3.25)

# <folder>=<the folders it may include>; a folder of core/ that has no row fails the check.
set(folders
    "number="
    "matrix=number"
    "determinant=number|matrix"
    "experiment=number|matrix"
    "practice=number|matrix|determinant"
    "undo="
)

set(failed FALSE)
set(known)
foreach(row IN LISTS folders)
    string(REPLACE "=" ";" fields "${row}")
    list(GET fields 0 folder)
    list(APPEND known ${folder})
endforeach()

file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CORE} ${CORE}/*)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${CORE}/${entry} AND NOT entry IN_LIST known)
        message(SEND_ERROR "core/${entry}/ has no row in cmake/CheckCoreFolders.cmake")
        set(failed TRUE)
    endif()
endforeach()

foreach(row IN LISTS folders)
    string(FIND "${row}" "=" at)
    string(SUBSTRING "${row}" 0 ${at} folder)
    math(EXPR after "${at} + 1")
    string(SUBSTRING "${row}" ${after} -1 below)
    string(REPLACE "|" ";" allowed "${below}")
    string(REPLACE "|" ", " builds "${below}")
    if(builds STREQUAL "")
        set(builds "no other folder")
    else()
        string(APPEND builds " only")
    endif()
    list(APPEND allowed ${folder})
    file(GLOB_RECURSE sources ${CORE}/${folder}/*.h ${CORE}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"core/([^\"]*)\".*" "\\1" path "${line}")
            if(NOT path MATCHES "/")
                continue() # a shared header at core/'s root
            endif()
            string(REGEX REPLACE "/.*" "" target "${path}")
            if(NOT target IN_LIST allowed)
                file(RELATIVE_PATH shown ${CORE}/.. ${source})
                message(SEND_ERROR "${shown} includes core/${path}: core/${folder}/ builds on ${builds}")
                set(failed TRUE)
            endif()
        endforeach()
    endforeach()
endforeach()

# The shared headers at the root build on nothing of the folders.
file(GLOB roots ${CORE}/*.h ${CORE}/*.cpp)
foreach(source IN LISTS roots)
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/[^\"]*/")
    if(includes)
        message(SEND_ERROR "${source} is shared by every folder and includes one: ${includes}")
        set(failed TRUE)
    endif()
endforeach()

# No units in a circle: a unit is a header and its source (number/numtext.h and .cpp, and the
# headers of its parts, number/numtext_internal.h), and it uses another when one of its files
# includes the other's header. Units that use nothing left, and then those that nothing left
# uses, are taken away until none is; what remains is on a circle.
file(GLOB_RECURSE all RELATIVE ${CORE} ${CORE}/*.h ${CORE}/*.cpp)
set(units)
foreach(file IN LISTS all)
    string(REGEX REPLACE "(_[a-z]+)?\\.(h|cpp)$" "" unit "${file}")
    string(MAKE_C_IDENTIFIER "${unit}" key)
    file(STRINGS ${CORE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"core/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"core/([^\"]*)\\.h\".*" "\\1" used "${line}")
        string(REGEX REPLACE "_[a-z]+$" "" used "${used}")
        if(NOT used STREQUAL unit)
            list(APPEND uses_${key} ${used})
        endif()
    endforeach()
    list(APPEND units ${unit})
endforeach()
list(REMOVE_DUPLICATES units)
# Taken away: with `users` TRUE the units that nothing left uses, else those that use nothing left.
function(velquor_take_away users)
    set(changed TRUE)
    while(changed)
        set(changed FALSE)
        set(still)
        foreach(unit IN LISTS left)
            string(MAKE_C_IDENTIFIER "${unit}" key)
            set(tied FALSE)
            foreach(other IN LISTS left)
                string(MAKE_C_IDENTIFIER "${other}" otherKey)
                if((users AND unit IN_LIST uses_${otherKey}) OR (NOT users AND other IN_LIST uses_${key}))
                    set(tied TRUE)
                    break()
                endif()
            endforeach()
            if(tied)
                list(APPEND still ${unit})
            else()
                set(changed TRUE)
            endif()
        endforeach()
        set(left ${still})
    endwhile()
    set(left ${left} PARENT_SCOPE)
endfunction()
set(left ${units})
velquor_take_away(FALSE)
velquor_take_away(TRUE)
if(left)
    list(JOIN left ", " shown)
    message(SEND_ERROR "units of core/ that include each other in a circle: ${shown}")
    set(failed TRUE)
endif()

if(failed)
    message(FATAL_ERROR "a folder of core/ includes one it does not build on, or units include each other in a circle")
endif()
