# Meta-object code without the automatic moc step.
#
# The automatic step runs one helper process per target that hands every header to moc with
# all of Qt's include folders: moc then reads several thousand lines of Qt headers for each
# class (1–2 s a header, minutes for a layer, and every object of the target waits for the
# whole step), and the result compiles as one large unit. Here moc runs once per header as
# an ordinary build step and reads the header with the project's own headers only (a few
# hundredths of a second). What moc learns from Qt's headers for our classes is which Qt
# classes are QObjects (a signal or slot that carries a QAction* registers its argument
# type): the prelude below declares them, read from the installed Qt headers at configure
# time. Each moc output is compiled beside its class's source (see deckhand_compile_units).

# The prelude: every class of the Qt modules used that derives from QObject, declared as such.
function(deckhand_moc_prelude out)
  set(_dirs "")
  foreach(_module Core Gui Widgets Network Charts Svg SvgWidgets)
    get_target_property(_inc Qt6::${_module} INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_d IN LISTS _inc)
      if(_d MATCHES "/Qt${_module}$")
        list(APPEND _dirs "${_d}")
      endif()
    endforeach()
  endforeach()
  set(_classes "")
  set(_re "^class +(Q_[A-Z_]*EXPORT +)?(Q[A-Za-z0-9_]+) *(final *)?: *public +(Q[A-Za-z0-9_]+)")
  foreach(_d IN LISTS _dirs)
    file(GLOB _headers "${_d}/*.h")
    foreach(_h IN LISTS _headers)
      file(STRINGS "${_h}" _lines REGEX "${_re}")
      foreach(_l IN LISTS _lines)
        string(REGEX MATCH "${_re}" _m "${_l}")
        set(_base_${CMAKE_MATCH_2} "${CMAKE_MATCH_4}")
        list(APPEND _classes "${CMAKE_MATCH_2}")
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES _classes)
  list(SORT _classes)
  set(_text "// Generated: the QObject classes of the Qt modules used, for moc.\nclass QObject {};\n")
  foreach(_c IN LISTS _classes)
    set(_at "${_c}")
    set(_steps 0)
    while(DEFINED _base_${_at} AND NOT _at STREQUAL "QObject" AND _steps LESS 32)
      set(_at "${_base_${_at}}")
      math(EXPR _steps "${_steps} + 1")
    endwhile()
    if(_at STREQUAL "QObject" AND NOT _c STREQUAL "QObject")
      string(APPEND _text "class ${_c} : public QObject {};\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT "${out}" CONTENT "${_text}")
endfunction()
set(DECKHAND_MOC_PRELUDE "${CMAKE_BINARY_DIR}/moc/QtObjectClasses.h")
deckhand_moc_prelude("${DECKHAND_MOC_PRELUDE}")

# One moc step: `source` (a header, or a file that includes its own output) to `out`, for
# the target that compiles the output. Its dependency file reruns it when a project header
# it reads changes. The steps of a target belong to a target of their own (made by
# deckhand_moc_target), which depends on nothing: a step attached to the library or program
# that compiles its output would wait until everything that target links is built. A build
# of some targets (`--target`) then runs moc only over what they compile.
function(deckhand_moc_command target source out)
  add_custom_command(
    OUTPUT "${out}"
    COMMAND Qt6::moc --no-notes "-I${PROJECT_SOURCE_DIR}/src" "-I${PROJECT_SOURCE_DIR}/tests"
            --include "${DECKHAND_MOC_PRELUDE}"
            --output-dep-file --dep-file-path "${out}.d" --dep-file-rule-name "${out}"
            "${source}" -o "${out}"
    DEPENDS "${source}" Qt6::moc
    DEPFILE "${out}.d"
    COMMENT "moc ${source}"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY DECKHAND_MOC_OUTPUTS_${target} "${out}")
endfunction()

# The moc steps of `target`, as the target `target` waits for before it compiles.
function(deckhand_moc_target target)
  get_property(_outputs DIRECTORY PROPERTY DECKHAND_MOC_OUTPUTS_${target})
  add_custom_target(deckhand_moc_${target} DEPENDS ${_outputs})
  add_dependencies(${target} deckhand_moc_${target})
endfunction()

# What a library compiles: each source with the moc output of its header beside it (empty
# where the header declares no QObject, so a class that gains one needs no new configure
# run). Sources of the product are compiled in batches (a unity build): a batch is one
# unit, so the precompiled header is read and the shared headers are parsed once for
# several sources; DECKHAND_UNITY_BATCH=1 compiles each source on its own. A source that
# includes its own moc output, or has compile definitions of its own, and generated
# sources (resources) are compiled as they are.
set(DECKHAND_UNITY_BATCH 8 CACHE STRING "Product sources compiled together as one unit (1: each on its own)")
function(deckhand_compile_units out_var target)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
  set(_units "")
  set(_batch 0)
  set(_in_batch 0)
  set(_text "")
  foreach(_s IN LISTS ARGN)
    string(FIND "${_s}" "${PROJECT_SOURCE_DIR}/src/" _in_src)
    string(FIND "${_s}" "${PROJECT_SOURCE_DIR}/tests/" _in_tests)
    if(NOT (_in_src EQUAL 0 OR _in_tests EQUAL 0))
      list(APPEND _units "${_s}")
      continue()
    endif()
    get_filename_component(_name "${_s}" NAME_WE)
    get_filename_component(_folder "${_s}" DIRECTORY)
    set(_moc "")
    if(_s MATCHES "\\.h$")
      list(APPEND _units "${_s}")
      if(EXISTS "${_folder}/${_name}.cpp")
        continue()
      endif()
      # A header without a source of its own: its moc output joins the batch where the
      # header declares a QObject when the build is configured.
      file(STRINGS "${_s}" _meta REGEX "^[ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)")
      if(NOT _meta)
        continue()
      endif()
      deckhand_moc_command(${target} "${_s}" "${_dir}/moc_${_name}.cpp")
      set(_moc "moc_${_name}.cpp")
    elseif(EXISTS "${_folder}/${_name}.h")
      deckhand_moc_command(${target} "${_folder}/${_name}.h" "${_dir}/moc_${_name}.cpp")
      file(STRINGS "${_s}" _own REGEX "#include \"moc_${_name}\\.cpp\"")
      if(NOT _own)
        set(_moc "moc_${_name}.cpp")
      endif()
    endif()
    if(_s MATCHES "\\.cpp$")
      get_source_file_property(_defs "${_s}" COMPILE_DEFINITIONS)
      if(_defs OR (NOT _moc AND NOT _in_src EQUAL 0))
        list(APPEND _units "${_s}")
        continue()
      endif()
      # The source stays in the target's list for editors; the unit compiles it.
      set_source_files_properties("${_s}" PROPERTIES HEADER_FILE_ONLY ON)
      list(APPEND _units "${_s}")
      string(APPEND _text "#include \"${_s}\"\n")
    endif()
    if(_moc)
      string(APPEND _text "#include \"${_moc}\"\n")
    endif()
    math(EXPR _in_batch "${_in_batch} + 1")
    if(_in_batch GREATER_EQUAL DECKHAND_UNITY_BATCH OR NOT _in_src EQUAL 0)
      set(_unit "${_dir}/${target}_${_batch}.cpp")
      file(CONFIGURE OUTPUT "${_unit}" CONTENT "${_text}")
      list(APPEND _units "${_unit}")
      set(_text "")
      set(_in_batch 0)
      math(EXPR _batch "${_batch} + 1")
    endif()
  endforeach()
  if(_in_batch GREATER 0)
    set(_unit "${_dir}/${target}_${_batch}.cpp")
    file(CONFIGURE OUTPUT "${_unit}" CONTENT "${_text}")
    list(APPEND _units "${_unit}")
  endif()
  set(${out_var} ${_units} PARENT_SCOPE)
endfunction()

# The settings a target needs for the units above.
function(deckhand_use_compile_units target)
  deckhand_moc_target(${target})
  target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
endfunction()

# A test file includes its own moc output ("tst_Name.moc").
function(deckhand_own_moc target source)
  get_filename_component(_name "${source}" NAME_WE)
  set(_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_moc")
  deckhand_moc_command(${target} "${source}" "${_dir}/${_name}.moc")
  deckhand_moc_target(${target})
  target_include_directories(${target} PRIVATE "${_dir}")
endfunction()
