# velloran_add_test(<name> SOURCES <files...> LIBS <targets...>)
# Builds a QtTest executable and registers it with CTest. Every test runs
# headless with its own empty per-test data and runtime folders.
set(VELLORAN_TEST_ROOT ${CMAKE_BINARY_DIR}/test-env)
file(MAKE_DIRECTORY ${VELLORAN_TEST_ROOT}/runtime)
file(CHMOD ${VELLORAN_TEST_ROOT}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

function(velloran_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        VELLORAN_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
    add_test(NAME ${name} COMMAND ${name})
    set(data_home ${VELLORAN_TEST_ROOT}/data/${name})
    file(MAKE_DIRECTORY ${data_home})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${VELLORAN_TEST_ROOT}/runtime;XDG_DATA_HOME=${data_home};LANG=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
