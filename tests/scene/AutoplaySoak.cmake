# Plays the game headless with the autoplay bot and checks its report line:
# enemies were killed, the fighter fell, and every enemy taken from the pool was in a line, in
# its fall or lying dead until it went back (none strayed).
# cmake -DRAILTOP=<binary> -DFRAMES=<n> -P AutoplaySoak.cmake
execute_process(COMMAND ${RAILTOP} --headless --autoplay --frames ${FRAMES} --seed 7
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "railtop exited with ${rc}\n${err}")
endif()
string(REGEX MATCH "{[^\n]*}" line "${out}")
if(line STREQUAL "")
  message(FATAL_ERROR "no report line in:\n${out}")
endif()
string(JSON kills GET "${line}" kills)
string(JSON deaths GET "${line}" deaths)
string(JSON most GET "${line}" max_active_enemies)
string(JSON strays GET "${line}" stray_enemies)
message(STATUS "${line}")
if(kills LESS_EQUAL 0 OR deaths LESS_EQUAL 0 OR most LESS_EQUAL 0 OR NOT strays EQUAL 0)
  message(FATAL_ERROR "soak report out of bounds: kills ${kills}, deaths ${deaths}, max_active_enemies ${most}, "
                      "stray_enemies ${strays}")
endif()
