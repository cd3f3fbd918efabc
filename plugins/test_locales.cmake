# Single-byte locales that the case-conversion and system-time tests run under. The machine may
# have none compiled, so the build compiles them from the C library's sources into its own
# folder; tests point LOCPATH there.
set(ZEL_TEST_LOCALE_DIR ${CMAKE_BINARY_DIR}/test-locales)
set(ZEL_TEST_LOCALES de_DE en_US nb_NO)
find_program(ZEL_LOCALEDEF localedef REQUIRED)
set(zel_locale_outputs)
foreach(l ${ZEL_TEST_LOCALES})
  set(out ${ZEL_TEST_LOCALE_DIR}/${l}.ISO-8859-1/LC_TIME)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEL_TEST_LOCALE_DIR}
    COMMAND ${ZEL_LOCALEDEF} -i ${l} -f ISO-8859-1 ${ZEL_TEST_LOCALE_DIR}/${l}.ISO-8859-1
    COMMENT "Compiling the test locale ${l}.ISO-8859-1"
    VERBATIM)
  list(APPEND zel_locale_outputs ${out})
endforeach()
add_custom_target(zel_test_locales DEPENDS ${zel_locale_outputs})
