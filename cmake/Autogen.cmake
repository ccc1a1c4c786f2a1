# Automatic moc does not notice files that a glob adds to an existing build; a list of
# the target's sources that changes with the glob makes it run again.
function(deckhand_autogen_follows_sources target)
  get_target_property(_sources ${target} SOURCES)
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  string(REPLACE ";" "\n" _text "${_sources}")
  file(CONFIGURE OUTPUT "${_list}" CONTENT "${_text}\n")
  set_property(TARGET ${target} APPEND PROPERTY AUTOGEN_TARGET_DEPENDS "${_list}")
endfunction()

# A target whose sources include their own moc output (every test does) still gets the
# generated moc unit, which is then empty: compiling it against the precompiled header
# would cost as much as the test itself.
function(deckhand_moc_unit_without_pch target)
  get_target_property(_bin ${target} BINARY_DIR)
  set_source_files_properties("${_bin}/${target}_autogen/mocs_compilation.cpp"
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
