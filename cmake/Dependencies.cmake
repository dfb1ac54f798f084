# wxWidgets is found through wx-config so that the core can link wxBase alone while the
# windows link the GUI libraries.
find_program(WX_CONFIG wx-config REQUIRED)

function(brolavek_wx_target name)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${ARGN}
                  OUTPUT_VARIABLE cxxflags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${ARGN}
                  OUTPUT_VARIABLE libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  # The toolkit's headers are system headers to us: their warnings are not ours.
  set(includes "")
  foreach(flag ${cxxflags})
    if(flag MATCHES "^-I(.+)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(FILTER cxxflags EXCLUDE REGEX "^-I")
  # wxBase says "no GUI" to its users; a target that also links the GUI libraries (it sets
  # BROLAVEK_WX_GUI) must not inherit that through the core.
  if("-DwxUSE_GUI=0" IN_LIST cxxflags)
    list(REMOVE_ITEM cxxflags "-DwxUSE_GUI=0")
    list(APPEND cxxflags "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:BROLAVEK_WX_GUI>>>:-DwxUSE_GUI=0>")
  endif()
  separate_arguments(libs UNIX_COMMAND "${libs}")
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${includes})
  target_compile_options(${name} INTERFACE ${cxxflags})
  target_link_libraries(${name} INTERFACE ${libs})
endfunction()

brolavek_wx_target(wx::base base)
brolavek_wx_target(wx::gui std)

find_package(PkgConfig REQUIRED)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
find_package(JPEG REQUIRED)
find_package(Threads REQUIRED)

# The windows reach below the toolkit in a few places: the browser pane's WebKit
# settings, docking through X11 window properties, word of a tray that comes or goes
# (XFixes), and sound through the desktop's sound system.
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET GLOBAL webkit2gtk-4.0)
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET GLOBAL gtk+-3.0)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)
pkg_check_modules(XFIXES REQUIRED IMPORTED_TARGET GLOBAL xfixes)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET GLOBAL libcanberra)
