# Where binaries live on the phone, and how they find one another there.
#
# Every stand-in framework and library sits at the phone path of the one it
# stands for, under the file name it has there; that name is also what a
# binary linking against it records, so the loader looks for it by that name.
# Where the build installs a binary for the phone (the package, the phone's
# own system), its RUNPATH names the phone's library folders relative to the
# binary's own folder ($ORIGIN), so that it finds them under whatever folder
# holds the phone's root and names no folder of the build machine.

# Target and phone path, in pairs.
set(MB_PHONE_SYSTEM
    objc              /usr/lib/libobjc.A.dylib
    libsystem         /usr/lib/libSystem.B.dylib
    dispatch          /usr/lib/system/libdispatch.dylib
    device            /usr/lib/system/libdevice.dylib
    CoreFoundation    /System/Library/Frameworks/CoreFoundation.framework/CoreFoundation
    Foundation        /System/Library/Frameworks/Foundation.framework/Foundation
    UIKit             /System/Library/Frameworks/UIKit.framework/UIKit
    MessageUI         /System/Library/Frameworks/MessageUI.framework/MessageUI
    Twitter           /System/Library/Frameworks/Twitter.framework/Twitter
    Celestial         /System/Library/PrivateFrameworks/Celestial.framework/Celestial
    Preferences       /System/Library/PrivateFrameworks/Preferences.framework/Preferences
    BackBoardServices /System/Library/PrivateFrameworks/BackBoardServices.framework/BackBoardServices
    MobileTimer       /System/Library/PrivateFrameworks/MobileTimer.framework/MobileTimer
    substrate         /Library/Frameworks/CydiaSubstrate.framework/CydiaSubstrate
    ads               /Library/Frameworks/AdClient.framework/AdClient
    # Each app's own classes, in a library of the app's bundle.
    SpringBoard       /System/Library/CoreServices/SpringBoard.app/Frameworks/libSpringBoard.dylib
    Clock             /Applications/MobileTimer.app/Frameworks/libClock.dylib
    Settings          /Applications/Preferences.app/Frameworks/libSettings.dylib
    # The apps. Their own folders are no library folders: the Settings app's
    # executable has the Preferences framework's name.
    SpringBoardApp    /System/Library/CoreServices/SpringBoard.app/SpringBoard
    ClockApp          /Applications/MobileTimer.app/MobileTimer
    SettingsApp       /Applications/Preferences.app/Preferences)

# The folders that hold the phone's libraries.
set(MB_PHONE_LIBRARY_FOLDERS)
set(pairs ${MB_PHONE_SYSTEM})
while(pairs)
    list(POP_FRONT pairs target phone_path)
    if(NOT target MATCHES "App$")
        get_filename_component(folder ${phone_path} DIRECTORY)
        list(APPEND MB_PHONE_LIBRARY_FOLDERS ${folder})
    endif()
endwhile()
list(REMOVE_DUPLICATES MB_PHONE_LIBRARY_FOLDERS)

# The phone path of a target of the table.
function(mb_phone_path target out)
    list(FIND MB_PHONE_SYSTEM ${target} at)
    if(at LESS 0)
        message(FATAL_ERROR "${target} has no place on the phone")
    endif()
    math(EXPR at "${at} + 1")
    list(GET MB_PHONE_SYSTEM ${at} path)
    set(${out} ${path} PARENT_SCOPE)
endfunction()

# Installs `target` into the phone folder `folder` (a phone path) as part of
# `component`, finding the phone's libraries from there.
function(mb_install_on_phone target folder component)
    set(runpath)
    foreach(library_folder IN LISTS MB_PHONE_LIBRARY_FOLDERS)
        file(RELATIVE_PATH relative ${folder} ${library_folder})
        if(relative STREQUAL "")
            list(APPEND runpath "$ORIGIN")
        else()
            list(APPEND runpath "$ORIGIN/${relative}")
        endif()
    endforeach()
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "${runpath}")
    string(REGEX REPLACE "^/" "" destination ${folder})
    install(TARGETS ${target} RUNTIME DESTINATION ${destination} COMPONENT ${component}
                              LIBRARY DESTINATION ${destination} COMPONENT ${component})
endfunction()

# Names every target of the table as on the phone and installs it there as
# part of the component PhoneSystem. Called once every target exists.
function(mb_install_phone_system)
    set(pairs ${MB_PHONE_SYSTEM})
    while(pairs)
        list(POP_FRONT pairs target phone_path)
        get_filename_component(folder ${phone_path} DIRECTORY)
        get_filename_component(name ${phone_path} NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX "" SUFFIX "")
        mb_install_on_phone(${target} ${folder} PhoneSystem)
    endwhile()
endfunction()

# The command that strips every ELF file under the folder `installed` and
# keeps its debug information beside the build, in
# ${PROJECT_BINARY_DIR}/debug/<its path under `installed`>.debug, which the
# stripped file names.
set(MB_DEBUG_FOLDER ${PROJECT_BINARY_DIR}/debug)
function(mb_split_debug_command installed out)
    set(${out} ${CMAKE_COMMAND} -DINSTALLED=${installed} -DDEBUG_FOLDER=${MB_DEBUG_FOLDER}
               -DOBJCOPY=${CMAKE_OBJCOPY} -DSTRIP=${CMAKE_STRIP}
               -P ${PROJECT_SOURCE_DIR}/cmake/SplitDebugInfo.cmake PARENT_SCOPE)
endfunction()
