# stonetower_link_whole_archive(LIB): every program that links LIB takes all of its object files,
# used or not. Component classes register themselves from static initialisers in their own source
# files; without this, the linker drops the files that no code refers to, and a template naming
# such a class would fail to load.
function(stonetower_link_whole_archive lib)
    target_link_options(${lib} INTERFACE
        "SHELL:-Wl,--whole-archive $<TARGET_FILE:${lib}> -Wl,--no-whole-archive")
endfunction()
