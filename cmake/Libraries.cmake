# stonetower_add_library(NAME [SOURCES...]): the library of one top folder (engine or a subsystem).
#
# Static by default, and every program that links it takes all of its object files: component
# classes register themselves from static initialisers in their own source files, and without this
# the linker would drop the files that no code refers to, so a template naming such a class would
# fail to load.
#
# STONETOWER_SHARED_LIBS builds them shared instead. The sanitizer build does: a static link copies
# every library into each of the many test programs, which fills a small disk; shared, each library
# is on disk once.
option(STONETOWER_SHARED_LIBS "Build the engine and game libraries as shared libraries" OFF)

function(stonetower_add_library name)
    if(STONETOWER_SHARED_LIBS)
        add_library(${name} SHARED ${ARGN})
        # Every symbol must come from the library itself or one it links: the layering holds.
        target_link_options(${name} PRIVATE "LINKER:--no-undefined")
        # A program keeps the library even when no code of its own refers to it, so that its
        # components register.
        target_link_options(${name} INTERFACE "LINKER:--no-as-needed")
    else()
        add_library(${name} STATIC ${ARGN})
        target_link_options(${name} INTERFACE
            "SHELL:-Wl,--whole-archive $<TARGET_FILE:${name}> -Wl,--no-whole-archive")
    endif()
endfunction()
