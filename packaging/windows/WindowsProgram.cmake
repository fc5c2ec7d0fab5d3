# The Windows program: a GUI program (no console window of its own) whose file carries the program's icon and
# its version, as Explorer shows them.
enable_language(RC)
set_target_properties(qinghe-toolbox PROPERTIES WIN32_EXECUTABLE ON)

# The icon file, drawn from the program's own artwork at the sizes Explorer and the taskbar ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(qh_icon_svg ${CMAKE_SOURCE_DIR}/app/art/app-icon.svg)
set(qh_icon_dir ${CMAKE_BINARY_DIR}/windows-icon)
set(qh_icon ${qh_icon_dir}/qinghe-toolbox.ico)
set(qh_icon_pngs)
set(qh_icon_commands)
foreach(size 16 24 32 48 64 256)
  list(APPEND qh_icon_pngs ${qh_icon_dir}/${size}.png)
  list(APPEND qh_icon_commands
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${qh_icon_dir}/${size}.png ${qh_icon_svg})
endforeach()
add_custom_command(OUTPUT ${qh_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qh_icon_dir}
  ${qh_icon_commands}
  COMMAND ${IMAGEMAGICK_CONVERT} ${qh_icon_pngs} ${qh_icon}
  DEPENDS ${qh_icon_svg} VERBATIM)

set(QH_ICON_FILE ${qh_icon})
configure_file(${CMAKE_CURRENT_LIST_DIR}/qinghe-toolbox.rc.in ${CMAKE_BINARY_DIR}/qinghe-toolbox.rc @ONLY)
target_sources(qinghe-toolbox PRIVATE ${CMAKE_BINARY_DIR}/qinghe-toolbox.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/qinghe-toolbox.rc PROPERTIES OBJECT_DEPENDS ${qh_icon})
