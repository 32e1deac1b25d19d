// Run-time options of the sanitizer build, linked into every executable so
// that each run (ctest, gtest's test listing at build time, a run by hand)
// checks the same way. ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS given in
// the environment still override these.
//
// Any report ends the process with an error status, which fails its test.

extern "C" {

const char* __asan_default_options() {
    return "halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1";
}

// Leaks of the process's own code are never suppressed: the file lists only
// frames of Qt and the libraries under it.
const char* __lsan_default_options() {
    return "suppressions=" TEKORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
}
