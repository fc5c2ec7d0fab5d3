# qh_add_test(NAME name SOURCES ... LIBS ... [LABELS logic|window|...])
# Logic tests run headless; window tests run on the offscreen platform with fake services.
# A test program needs nothing from ctest: it runs alone from any folder (see tests/CMakeLists.txt).
function(qh_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE Qt6::Test ${T_LIBS})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_LABELS)
    set(T_LABELS logic)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}"
    TIMEOUT 300
    ENVIRONMENT "QT_LOGGING_RULES=qt.qpa.*=false")
endfunction()
