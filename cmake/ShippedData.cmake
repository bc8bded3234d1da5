# Lays the shipped data files of data/ into the program folder. Files the user
# may change (conf/) are copied only where the program folder has none yet, so a
# rebuild never overwrites the investor's settings; help pages and the lib folder (the welcome page) always follow the source.
set(PL_DATA_SRC "${CMAKE_SOURCE_DIR}/data")
add_custom_target(shipped_data ALL
    COMMAND "${CMAKE_COMMAND}" -DSRC=${PL_DATA_SRC} -DDST=${PL_APP_DIR} -P "${CMAKE_SOURCE_DIR}/cmake/CopyShipped.cmake"
    COMMENT "Laying out the program folder's shipped data"
    VERBATIM)
add_dependencies(Proplens shipped_data)
