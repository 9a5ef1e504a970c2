# Run with cmake -P -DPLATFORM=<the platform/ folder>: each folder of platform/ includes only
# what its row below names, and no units of platform/ include each other in a circle, checked
# on the #include lines as the core's folders are (cmake/CheckFolders.cmake).
cmake_minimum_required(VERSION 3.25)

# <folder>=<the folders it may include>; a folder of platform/ that has no row fails the check.
# The desktop's services stand alone, the widgets use them, and the grid uses both.
set(folders
    "desktop="
    "widgets=desktop"
    "grid=desktop|widgets"
)

set(layer platform)
set(root ${PLATFORM})
set(table cmake/CheckPlatformFolders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/CheckFolders.cmake)
