# 32-bit Windows build: the program users run. It cannot run on these machines
# (no 32-bit Wine), so it is built and checked for warnings but not tested here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TARNWICK_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
