// A library that loads but offers no Import_Deflection.
extern "C" __attribute__((visibility("default"))) int Something_Else(void) { return 42; }
