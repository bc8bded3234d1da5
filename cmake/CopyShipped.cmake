# Script mode: copy SRC/conf/* where absent and SRC/help/*, SRC/samples/* and SRC/lib/* always into DST.
# A program folder that already has its tax tables also gets the shipped tables as
# conf/Tables.merge: the next start adds every shipped table the investor's file lacks
# and leaves the tables already there as they are.
if(EXISTS "${DST}/conf/Tables.xml" AND NOT EXISTS "${DST}/conf/Tables.merge")
    file(COPY_FILE "${SRC}/conf/Tables.xml" "${DST}/conf/Tables.merge")
endif()
file(GLOB_RECURSE conf_files RELATIVE "${SRC}" "${SRC}/conf/*")
foreach(f IN LISTS conf_files)
    if(NOT EXISTS "${DST}/${f}")
        get_filename_component(dir "${DST}/${f}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
    endif()
endforeach()
file(GLOB_RECURSE always_files RELATIVE "${SRC}" "${SRC}/help/*" "${SRC}/samples/*" "${SRC}/lib/*")
foreach(f IN LISTS always_files)
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
