// Ctl3dModule.cpp: a stand-in for the 3D-controls library that records the calls it receives.
// Built several times; the definitions choose how it behaves:
//   CTL3D_ENABLED            Ctl3dEnabled's answer (0 or 1)
//   CTL3D_REFUSES            Ctl3dRegister answers 0
//   CTL3D_WITHOUT_REGISTER   no Ctl3dRegister entry
//   CTL3D_WITHOUT_UNREGISTER no Ctl3dUnregister entry
//   CTL3D_NEEDS_DEPENDENCY   Ctl3dRegister calls into a library that is not on the search path
#include "platform/Types.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#define EXPORT extern "C" __attribute__((visibility("default")))

// Every entry's result is distinct, so that a test sees that its caller handed it back.
[[maybe_unused]] constexpr WORD unregister_result = 0x7E01; // no entry: CTL3D_WITHOUT_UNREGISTER
constexpr WORD auto_subclass_result = 0x7E02;
constexpr WORD color_change_result = 0x7E03;
constexpr WORD subclass_dlg_result = 0x7E04;
// Non-zero with the high bit set: a caller that narrows to a signed or 8-bit value shows it.
constexpr WORD enabled_result = 0x8001;

static char s_log[4096]; // the calls so far, each as "Entry(arguments);"

static void Record(const char* format, ...) {
    size_t used = std::strlen(s_log);
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_log + used, sizeof s_log - used, format, args);
    va_end(args);
}

#ifdef CTL3D_NEEDS_DEPENDENCY
extern "C" int Ctl3dTestDependency();
#endif

EXPORT const char* TestCallLog() {
    return s_log;
}

#ifndef CTL3D_WITHOUT_REGISTER
EXPORT WORD Ctl3dRegister(HINSTANCE instance) {
    Record("Ctl3dRegister(0x%04X);", instance);
#ifdef CTL3D_NEEDS_DEPENDENCY
    return static_cast<WORD>(Ctl3dTestDependency());
#elif defined(CTL3D_REFUSES)
    return 0;
#else
    return 1;
#endif
}
#endif

#ifndef CTL3D_WITHOUT_UNREGISTER
EXPORT WORD Ctl3dUnregister(HINSTANCE instance) {
    Record("Ctl3dUnregister(0x%04X);", instance);
    return unregister_result;
}
#endif

EXPORT WORD Ctl3dAutoSubclass(HINSTANCE instance) {
    Record("Ctl3dAutoSubclass(0x%04X);", instance);
    return auto_subclass_result;
}

EXPORT WORD Ctl3dEnabled() {
    Record("Ctl3dEnabled();");
    return CTL3D_ENABLED ? enabled_result : 0;
}

EXPORT WORD Ctl3dColorChange() {
    Record("Ctl3dColorChange();");
    return color_change_result;
}

EXPORT WORD Ctl3dSubclassDlg(HWND dialog, WORD flags) {
    Record("Ctl3dSubclassDlg(0x%04X,0x%04X);", dialog, flags);
    return subclass_dlg_result;
}
