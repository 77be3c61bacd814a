# cmake -DNM=nm -DLIB=file "-DPRESENT=a;b" "-DABSENT=c;d" -P CheckSymbols.cmake
# Fails unless every PRESENT text occurs among the library's defined symbols (demangled, local ones
# included) and no ABSENT text does.
execute_process(COMMAND ${NM} -C --defined-only ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIB}")
endif()
foreach(text IN LISTS PRESENT)
  string(FIND "${symbols}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${LIB} lacks ${text}")
  endif()
endforeach()
foreach(text IN LISTS ABSENT)
  string(FIND "${symbols}" "${text}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${LIB} carries ${text}")
  endif()
endforeach()
