# The web page: the program, the machine and the page's host built with Emscripten into
# static files in ZUVEL_WEB_OUT: index.html, page.js, page.css, zuvel.js, zuvel.wasm. The
# character image (zuvel-cg.bin) and the codec tables (pc98/sjistable.inc, in ZUVEL_WEB_TABLES)
# come from the Linux build beforehand; `make web` does it all.
set(ZUVEL_WEB_OUT ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "where the page's files go")
set(ZUVEL_WEB_TABLES ${CMAKE_BINARY_DIR} CACHE PATH "folder of pc98/sjistable.inc")

# The C++ exceptions the machine ends the program with, and Asyncify's unwinding, everywhere.
add_compile_options(-fexceptions)
include_directories(${CMAKE_SOURCE_DIR}/src)

# The machine, its codec through the Linux build's tables.
include(${CMAKE_SOURCE_DIR}/src/pc98/sources.cmake)
zuvel_pc98_sources(WEB_PC98_SOURCES)
file(GLOB WEB_PROGRAM_SOURCES CONFIGURE_DEPENDS
  src/driver/*.cpp src/accesslog/*.cpp src/stats/*.cpp
  src/state/*.cpp src/textscreen/*.cpp src/graphics/*.cpp src/util/*.cpp)
set(WEB_FRONTEND_SOURCES frontend/frontend.cpp frontend/interactive.cpp frontend/keyscript.cpp
  frontend/shownscreen.cpp launcher/options.cpp launcher/run.cpp launcher/logfile.cpp)
list(TRANSFORM WEB_FRONTEND_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/src/)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/web/*.cpp tools/samplelog/*.cpp)

add_executable(zuvel-web ${WEB_SOURCES} ${WEB_PC98_SOURCES} ${WEB_PROGRAM_SOURCES}
  ${WEB_FRONTEND_SOURCES})
target_include_directories(zuvel-web PRIVATE ${ZUVEL_WEB_TABLES} ${CMAKE_SOURCE_DIR}/tools)
# frontend.cpp also chooses among the Linux displays, which a page never asks for.
target_compile_definitions(zuvel-web PRIVATE ZUVEL_DISPLAYS_FILE="zuvel-displays.so")
set_target_properties(zuvel-web PROPERTIES OUTPUT_NAME zuvel RUNTIME_OUTPUT_DIRECTORY ${ZUVEL_WEB_OUT})
target_link_options(zuvel-web PRIVATE -fexceptions -sMODULARIZE=1 -sEXPORT_NAME=createZuvel
  -sENVIRONMENT=web -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=131072 -sALLOW_MEMORY_GROWTH=1
  -sINVOKE_RUN=0 -sEXPORTED_RUNTIME_METHODS=FS,callMain,UTF8ToString,HEAPU8)

set(WEB_PAGE_FILES index.html page.js page.css)
foreach(file ${WEB_PAGE_FILES})
  configure_file(${CMAKE_SOURCE_DIR}/src/web/${file} ${ZUVEL_WEB_OUT}/${file} COPYONLY)
endforeach()
