# The machine's sources. The text codec (pc98.h's sjis and utf8) converts through tables,
# codec_tables.cpp; codec_iconv.cpp is the same face through the C library's iconv, which
# zuvel-sjistable (sjistable/) runs at build time to make those tables (pc98/sjistable.inc).
set(ZUVEL_PC98_DIR ${CMAKE_CURRENT_LIST_DIR})
function(zuvel_pc98_sources out)
  file(GLOB sources CONFIGURE_DEPENDS ${ZUVEL_PC98_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/codec_iconv\\.cpp$")
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
