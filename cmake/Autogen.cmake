# Automatic moc does not notice files that a glob adds to an existing build; a list of
# the target's sources that changes with the glob makes it run again.
function(deckhand_autogen_follows_sources target)
  get_target_property(_sources ${target} SOURCES)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(REPLACE ";" "\n" _text "${_sources}")
  file(CONFIGURE OUTPUT "${_list}" CONTENT "${_text}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS "${_list}")
endfunction()
