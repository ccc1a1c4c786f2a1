# Hand-written SVG (and other static) resources: every file below src/resources/files
# is embedded under its relative path, e.g. files/Icon/Close.svg -> :/Icon/Close.svg.
set(_files_root "${CMAKE_SOURCE_DIR}/src/resources/files")
file(GLOB_RECURSE DECKHAND_STATIC_RESOURCES CONFIGURE_DEPENDS "${_files_root}/*")
set(_qrc "<RCC>\n  <qresource prefix=\"/\">\n")
foreach(_f IN LISTS DECKHAND_STATIC_RESOURCES)
  file(RELATIVE_PATH _rel "${_files_root}" "${_f}")
  string(APPEND _qrc "    <file alias=\"${_rel}\">${_f}</file>\n")
endforeach()
string(APPEND _qrc "  </qresource>\n</RCC>\n")
set(DECKHAND_STATIC_QRC "${CMAKE_BINARY_DIR}/static/static.qrc")
file(CONFIGURE OUTPUT "${DECKHAND_STATIC_QRC}" CONTENT "${_qrc}")
