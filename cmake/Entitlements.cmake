# Signs a deliverable the only way this machine can: the entitlements plist
# is embedded in the section ".entitlements" of the binary.
set(MB_ENTITLEMENTS_PLIST ${PROJECT_SOURCE_DIR}/entitlements.plist)

function(mb_embed_entitlements target)
    set(source ${PROJECT_SOURCE_DIR}/cmake/embed_entitlements.cpp)
    target_sources(${target} PRIVATE ${source})
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
                 COMPILE_DEFINITIONS "MB_ENTITLEMENTS_PLIST=\"${MB_ENTITLEMENTS_PLIST}\"")
    set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY
                 OBJECT_DEPENDS ${MB_ENTITLEMENTS_PLIST})
endfunction()
