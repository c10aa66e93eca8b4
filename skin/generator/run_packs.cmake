# Runs the pack writer once for every line of the manifest that skin-gen wrote. A line holds the
# arguments of one skin-pack call, separated by tabs (paths may hold spaces).
#
#   cmake -DSKIN_PACK=<skin-pack> -DMANIFEST=<packs.txt> -DSTAMP=<file> -P run_packs.cmake
foreach(required SKIN_PACK MANIFEST STAMP)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "run_packs.cmake needs -D${required}=...")
  endif()
endforeach()

file(STRINGS ${MANIFEST} pack_lines ENCODING UTF-8)
foreach(pack_line IN LISTS pack_lines)
  string(REPLACE "\t" ";" pack_arguments "${pack_line}")
  execute_process(COMMAND ${SKIN_PACK} ${pack_arguments} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "skin-pack failed (${result}) for: ${pack_arguments}")
  endif()
endforeach()
file(TOUCH ${STAMP})
