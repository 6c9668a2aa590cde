# Adds every subfolder of the current folder that has a CMakeLists.txt, in
# the order given first and then alphabetically, so rooms can be added
# without touching a shared list.
function(mb_add_rooms)
    file(GLOB children CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    set(ordered ${ARGN})
    foreach(child IN LISTS children)
        if(NOT child IN_LIST ordered)
            list(APPEND ordered ${child})
        endif()
    endforeach()
    foreach(child IN LISTS ordered)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()
