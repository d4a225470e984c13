# The machine's sources. The text codec (pc98.h's sjis and utf8) comes in variants of one
# face, a file each: codec_iconv.cpp through the C library's iconv (Linux), codec_tables.cpp
# through the tables zuvel-sjistable makes from it (the page). A build names its variant.
set(ZUVEL_PC98_DIR ${CMAKE_CURRENT_LIST_DIR})
function(zuvel_pc98_sources out codec)
  file(GLOB sources CONFIGURE_DEPENDS ${ZUVEL_PC98_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/codec_[a-z]+\\.cpp$")
  list(APPEND sources ${ZUVEL_PC98_DIR}/codec_${codec}.cpp)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
