# Locales that the case-conversion and system-time tests run under. The machine may have none
# compiled, so the build compiles them from the C library's sources into its own folder; tests
# point LOCPATH there.
set(ZEL_TEST_LOCALE_DIR ${CMAKE_BINARY_DIR}/test-locales)
# language_TERRITORY.charmap
set(ZEL_TEST_LOCALES de_DE.ISO-8859-1 en_US.ISO-8859-1 nb_NO.ISO-8859-1 de_DE.UTF-8)
find_program(ZEL_LOCALEDEF localedef REQUIRED)
set(zel_locale_outputs)
foreach(l ${ZEL_TEST_LOCALES})
  string(REGEX MATCH "^[^.]+" source ${l})
  string(REGEX REPLACE "^[^.]+\\." "" charmap ${l})
  set(out ${ZEL_TEST_LOCALE_DIR}/${l}/LC_TIME)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZEL_TEST_LOCALE_DIR}
    COMMAND ${ZEL_LOCALEDEF} -i ${source} -f ${charmap} ${ZEL_TEST_LOCALE_DIR}/${l}
    COMMENT "Compiling the test locale ${l}"
    VERBATIM)
  list(APPEND zel_locale_outputs ${out})
endforeach()
add_custom_target(zel_test_locales DEPENDS ${zel_locale_outputs})
