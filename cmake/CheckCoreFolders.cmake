# Run with cmake -P -DCORE=<the core/ folder>: each folder of core/ includes only what its row
# below names (its own files, the shared headers at core/'s root, and the folders it builds on),
# and no units of core/ include each other in a circle (cmake/CheckFolders.cmake).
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
    "methods=number|matrix|determinant"
    "steps=number|matrix|determinant|methods"
    "experiment=number|matrix"
    "practice=number|matrix|determinant|steps|methods"
    "undo="
)

set(layer core)
set(root ${CORE})
set(table cmake/CheckCoreFolders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckFolders.cmake)
