# The seven embedded fonts are taken from Debian's font packages at configure time
# and compiled in uncompressed (the CJK face alone is about 16 MB).
set(DECKHAND_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(DECKHAND_FONT_QRC "${DECKHAND_FONT_DIR}/fonts.qrc")
set(_noto "/usr/share/fonts/truetype/noto")
set(_cjk "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
file(MAKE_DIRECTORY "${DECKHAND_FONT_DIR}")

if(NOT EXISTS "${DECKHAND_FONT_DIR}/SourceHanSansCN-Bold.ttf" OR "${_cjk}" IS_NEWER_THAN "${DECKHAND_FONT_DIR}/SourceHanSansCN-Bold.ttf")
  if(NOT EXISTS "${_cjk}")
    message(FATAL_ERROR "${_cjk} is missing: install fonts-noto-cjk")
  endif()
  execute_process(
    COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/tools/fonts/extract_face.py" "${_cjk}" 2 "${DECKHAND_FONT_DIR}/SourceHanSansCN-Bold.ttf"
    RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "could not extract the CJK face (is python3-fonttools installed?)")
  endif()
endif()

set(_qrc "<RCC>\n  <qresource prefix=\"/Font\">\n    <file alias=\"SourceHanSansCN-Bold.ttf\">SourceHanSansCN-Bold.ttf</file>\n")
foreach(_w Bold ExtraBold ExtraLight Light Medium Regular)
  set(_src "${_noto}/NotoSans-${_w}.ttf")
  if(NOT EXISTS "${_src}")
    message(FATAL_ERROR "${_src} is missing: install fonts-noto-core and fonts-noto-extra")
  endif()
  configure_file("${_src}" "${DECKHAND_FONT_DIR}/NotoSans-${_w}.ttf" COPYONLY)
  string(APPEND _qrc "    <file alias=\"NotoSans-${_w}.ttf\">NotoSans-${_w}.ttf</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
file(CONFIGURE OUTPUT "${DECKHAND_FONT_QRC}" CONTENT "${_qrc}")
