# CPack runs this on its staging tree before it builds the Debian packages: Debian keeps games in
# /usr/games, so the program moves there from /usr/bin (the pack is still found as ../share/pavrelo/assets).
set(staged ${CPACK_TEMPORARY_DIRECTORY}/game${CPACK_PACKAGING_INSTALL_PREFIX})
if(EXISTS ${staged}/bin/pavrelo)
  file(MAKE_DIRECTORY ${staged}/games)
  file(RENAME ${staged}/bin/pavrelo ${staged}/games/pavrelo)
  file(REMOVE_RECURSE ${staged}/bin)
else()
  message(FATAL_ERROR "CPack: ${staged}/bin/pavrelo is not staged; nothing to move to games/")
endif()
