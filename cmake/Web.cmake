# The browser build (emcmake): the libraries come from the prefix scripts/web-deps builds,
# HEROFRONT_WEB_PREFIX, under the same target names the desktop build finds them by.
if(NOT HEROFRONT_WEB_PREFIX)
  message(FATAL_ERROR "HEROFRONT_WEB_PREFIX must name the prefix built by scripts/web-deps")
endif()
set(P ${HEROFRONT_WEB_PREFIX})

function(herofront_web_lib name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(L_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  endif()
  if(L_LIBS OR L_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${L_LIBS}" INTERFACE_LINK_OPTIONS "${L_OPTIONS}")
  endif()
endfunction()

herofront_web_lib(PkgConfig::SDL2 INCLUDES ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
herofront_web_lib(PkgConfig::BULLET INCLUDES ${P}/include/bullet
  LIBS ${P}/lib/libBulletDynamics.a ${P}/lib/libBulletCollision.a ${P}/lib/libLinearMath.a)
herofront_web_lib(PkgConfig::OPENAL OPTIONS -lopenal)
herofront_web_lib(PkgConfig::SQLITE3 INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
herofront_web_lib(PkgConfig::IMGUI INCLUDES ${P}/include/imgui ${P}/include/stb LIBS ${P}/lib/libimgui.a)
herofront_web_lib(PkgConfig::EPOXY)  # WebGL 2 comes with the page
herofront_web_lib(PkgConfig::X11)
herofront_web_lib(glm::glm INCLUDES ${P}/include)
herofront_web_lib(nlohmann_json::nlohmann_json INCLUDES ${P}/include)
herofront_web_lib(CLI11::CLI11 INCLUDES ${P}/include)
herofront_web_lib(Threads::Threads)
herofront_web_lib(Recast INCLUDES ${P}/include LIBS ${P}/lib/libRecast.a)
herofront_web_lib(Detour INCLUDES ${P}/include LIBS ${P}/lib/libDetour.a)
herofront_web_lib(DetourCrowd INCLUDES ${P}/include LIBS ${P}/lib/libDetourCrowd.a)

# A throw from the JSON reader must reach its catch, not abort the page.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The content and the UI's fonts are packed into the page's data file at these same paths.
set(HEROFRONT_CONTENT_DIR "/content")
