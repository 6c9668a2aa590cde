# Strips every ELF file under INSTALLED, keeping its debug information in
# DEBUG_FOLDER/<its path under INSTALLED>.debug, which the stripped file
# names (a debugger finds it there with "set debug-file-directory" or next
# to a copy of the binary).
#   cmake -DINSTALLED=... -DDEBUG_FOLDER=... -DOBJCOPY=... -DSTRIP=... -P SplitDebugInfo.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${INSTALLED} ${INSTALLED}/*)
foreach(file IN LISTS files)
    set(binary ${INSTALLED}/${file})
    if(IS_SYMLINK ${binary})
        continue()
    endif()
    file(READ ${binary} magic LIMIT 4 HEX)
    if(NOT magic STREQUAL "7f454c46")
        continue()
    endif()
    set(debug ${DEBUG_FOLDER}/${file}.debug)
    get_filename_component(folder ${debug} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${binary} ${debug} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${STRIP} --strip-unneeded ${binary} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${debug} ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
