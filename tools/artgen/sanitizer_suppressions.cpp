// Read by LeakSanitizer at start-up, in builds with the address sanitizer.
extern "C" const char* __lsan_default_suppressions() {
    // The font configuration library keeps its caches for the life of the process.
    return "leak:libfontconfig.so\n";
}
