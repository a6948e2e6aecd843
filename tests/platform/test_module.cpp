// A tiny loadable module for the library-loading tests.
extern "C" __attribute__((visibility("default"))) int ZkTestAdd(int a, int b) { return a + b; }
extern "C" __attribute__((visibility("default"))) const char* ZkTestName() { return "zktestmod"; }
