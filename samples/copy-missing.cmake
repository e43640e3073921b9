# cmake -DFROM=folder -DTO=folder -DFILES=a;b/c -P copy-missing.cmake
# Copies each of FILES from FROM to TO, keeping its sub-folder, unless TO already has it.
foreach(name IN LISTS FILES)
  if(NOT EXISTS "${TO}/${name}")
    get_filename_component(folder "${TO}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${name}" "${TO}/${name}")
  endif()
endforeach()
