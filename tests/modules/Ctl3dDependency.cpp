// Ctl3dDependency.cpp: a library that one test module needs and that is kept off the search
// path, so that loading that module fails for a missing library.
extern "C" __attribute__((visibility("default"))) int Ctl3dTestDependency() {
    return 1;
}
