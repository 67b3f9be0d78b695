# Copies every file of SOURCE into TARGET unless TARGET already has a file of that name.
file(GLOB_RECURSE files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(name IN LISTS files)
  if(NOT EXISTS ${TARGET}/${name})
    get_filename_component(folder ${TARGET}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(COPY_FILE ${SOURCE}/${name} ${TARGET}/${name})
  endif()
endforeach()
