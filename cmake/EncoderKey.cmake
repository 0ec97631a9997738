# The encoder's key file (Info.plist "MorwenKeyFile"): made from the system's
# random source when there is none yet, readable by the owner only, never
# shipped. Used by the bundle assembly for the build tree and by
# `cmake --install` for a prefix; a print shop replaces it with the key of its
# print server.
function(ppde_make_encoder_key file)
  if(EXISTS "${file}")
    return()
  endif()
  execute_process(COMMAND od -An -tx1 -N32 /dev/urandom OUTPUT_VARIABLE hex RESULT_VARIABLE rc)
  string(REGEX REPLACE "[^0-9a-f]" "" hex "${hex}")
  string(LENGTH "${hex}" len)
  if(NOT rc EQUAL 0 OR NOT len EQUAL 64)
    message(FATAL_ERROR "cannot make the encoder key from /dev/urandom")
  endif()
  file(WRITE "${file}.tmp" "${hex}\n")
  file(CHMOD "${file}.tmp" PERMISSIONS OWNER_READ OWNER_WRITE)
  file(RENAME "${file}.tmp" "${file}")
endfunction()
