# The Windows resources of kestrune.exe: the icon, rendered at build time from
# the same SVG that the Linux package installs; the version information; and
# the manifest.
find_program(KESTRUNE_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(KESTRUNE_IMAGEMAGICK convert REQUIRED)

function(kestrune_windows_resources target)
  set(here ${PROJECT_SOURCE_DIR}/packaging)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/windows-resources)
  set(svg ${here}/kestrune.svg)
  set(sizes 16 20 24 32 40 48 64 256)
  set(pngs)
  set(commands)
  foreach(size ${sizes})
    list(APPEND pngs ${out}/icon-${size}.png)
    list(APPEND commands COMMAND ${KESTRUNE_RSVG_CONVERT} -w ${size} -h ${size} -o ${out}/icon-${size}.png ${svg})
  endforeach()
  add_custom_command(
    OUTPUT ${out}/kestrune.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    ${commands}
    COMMAND ${KESTRUNE_IMAGEMAGICK} ${pngs} ${out}/kestrune.ico
    DEPENDS ${svg}
    COMMENT "Rendering kestrune.ico"
    VERBATIM)

  string(REPLACE "." "," version_commas "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
  set(KESTRUNE_VERSION_COMMAS ${version_commas})
  set(KESTRUNE_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
  set(KESTRUNE_ICO ${out}/kestrune.ico)
  set(KESTRUNE_MANIFEST ${out}/kestrune.manifest)
  configure_file(${here}/windows/kestrune.manifest ${out}/kestrune.manifest @ONLY)
  configure_file(${here}/windows/kestrune.rc.in ${out}/kestrune.rc @ONLY)
  # windres reads the manifest and the icon but knows nothing of their
  # dependencies: name them so a change rebuilds the resources.
  set_source_files_properties(${out}/kestrune.rc PROPERTIES
    OBJECT_DEPENDS "${out}/kestrune.ico;${out}/kestrune.manifest")
  target_sources(${target} PRIVATE ${out}/kestrune.rc ${out}/kestrune.ico)
endfunction()
