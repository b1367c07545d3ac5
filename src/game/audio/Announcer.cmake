# The announcer's lines, spoken by espeak-ng and shaped by sox when the game is built: a little
# slower and lower than espeak's default voice, cleaned of rumble, compressed so every word carries
# on a phone speaker, and normalised to -3 dBFS. The clips go into the build tree; a build without
# the two tools still works, and the game then says once that its announcer is silent.
set(ANNOUNCER_DIR ${CMAKE_BINARY_DIR}/announcer)
set(ANNOUNCER_LINES
    "fight|Fight!" "first_blood|First blood!" "double_kill|Double kill!" "triple_kill|Triple kill!"
    "victory|Victory!" "defeat|Defeat!" "payload_moving|Payload moving!" "zone_captured|Zone captured!")
find_program(ESPEAK_NG espeak-ng)
find_program(SOX sox)
if(ESPEAK_NG AND SOX)
  set(ANNOUNCER_CLIPS)
  foreach(line ${ANNOUNCER_LINES})
    string(REPLACE "|" ";" parts "${line}")
    list(GET parts 0 id)
    list(GET parts 1 words)
    set(out ${ANNOUNCER_DIR}/${id}.wav)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ANNOUNCER_DIR}
      COMMAND ${ESPEAK_NG} -v en-us+m3 -s 145 -p 38 -a 180 -w ${ANNOUNCER_DIR}/${id}.raw.wav "${words}"
      COMMAND ${SOX} ${ANNOUNCER_DIR}/${id}.raw.wav -r 44100 -c 1 -b 16 ${out}
              gain -10 highpass 120 lowpass 7000 compand 0.005,0.12 -60,-60,-30,-12,0,-4 -3 norm -3 pad 0.02 0.08
      COMMAND ${CMAKE_COMMAND} -E remove ${ANNOUNCER_DIR}/${id}.raw.wav
      DEPENDS ${CMAKE_CURRENT_LIST_FILE}
      COMMENT "Announcer: ${words}"
      VERBATIM)
    list(APPEND ANNOUNCER_CLIPS ${out})
  endforeach()
  add_custom_target(herofront_announcer ALL DEPENDS ${ANNOUNCER_CLIPS})
else()
  message(STATUS "Announcer: espeak-ng or sox not found; the game builds with a silent announcer")
endif()
