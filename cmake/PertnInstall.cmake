# `cmake --install BUILD --prefix DIR` lays out the installation as the stage is laid out: bin/
# with the program, its libraries (found beside the program through an RPATH of $ORIGIN), the
# tables, the forms and the help document, and the data folders Temp/, Race/ (with the demo race
# card) and Seiseki/ (with its results). The program is started with bin/ as its working folder.
install(TARGETS pertn RUNTIME DESTINATION bin)
install(TARGETS pertn_windows pertn_print pertn_render MLREPORT RMirelAccess pertn_devicecontexts
  LIBRARY DESTINATION bin)
# The stage's bin/ is laid out as the installed one, so its binaries carry the installed RPATH too:
# CMake's build RPATH would pad them with empty entries, which the loader reads as the working
# folder, and the program would look for every library it needs there first. The program itself
# links only system libraries (its own it loads by path, and they find theirs), so it has no
# RPATH, and the loader looks for nothing in bin/.
set_target_properties(pertn pertn_windows pertn_print pertn_render MLREPORT RMirelAccess pertn_devicecontexts
  PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
set_target_properties(pertn PROPERTIES INSTALL_RPATH "")
install(FILES forms/KijyunTime.csv forms/sample.bmp ${PERTN_STAGE_BIN}/pertn.mfm ${PERTN_STAGE_BIN}/sample.mfm
  ${PERTN_STAGE_BIN}/graphs.mfm app/resources/help/ぺるたん.html
  DESTINATION bin)
install(DIRECTORY app/resources/help/images DESTINATION bin)
# The track index table is the user's data: an installation that holds one keeps it.
install(CODE "
  set(table \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/BabaSisu.csv\")
  if(NOT EXISTS \"\${table}\")
    file(INSTALL \"${PROJECT_SOURCE_DIR}/forms/BabaSisu.csv\" DESTINATION \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  endif()")
install(DIRECTORY DESTINATION Temp)
install(FILES samples/Race/DEN20261219.lzh DESTINATION Race)
install(FILES samples/Seiseki/SEI20261219.lzh DESTINATION Seiseki)
