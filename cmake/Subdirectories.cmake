# stonetower_add_subdirectories(): adds every immediate subfolder that has a CMakeLists.txt, in name
# order. Modules of a library add their sources to it with target_sources, so adding a module never
# touches its neighbours' build files.
function(stonetower_add_subdirectories)
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
         CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
    list(SORT children)
    foreach(child IN LISTS children)
        get_filename_component(dir ${child} DIRECTORY)
        add_subdirectory(${dir})
    endforeach()
endfunction()
