// Ctl3dEntries.cpp: the library's entries: registering program instances, their creation hooks,
// whether the look can be shown, and the colour change.
#include "ctl3d/Ctl3d.h"
#include "ctl3d/Ctl3dState.h"

// One registered program instance. A task's instances share one creation hook, made by the
// first Ctl3dAutoSubclass and removed with the last of them.
struct Registration {
    HINSTANCE instance; // 0: a free slot
    HTASK task;
    HHOOK hook; // the creation hook of Ctl3dAutoSubclass; 0 when none
};

constexpr int MaxRegistrations = 16;
static Registration Registrations[MaxRegistrations];

static Registration* FindRegistration(HINSTANCE instance) {
    for (int i = 0; i < MaxRegistrations; i++)
        if (instance != 0 && Registrations[i].instance == instance)
            return &Registrations[i];
    return nullptr;
}

static int CountRegistrations() {
    int count = 0;
    for (int i = 0; i < MaxRegistrations; i++)
        if (Registrations[i].instance != 0)
            count++;
    return count;
}

// The hook of the current task, for CallNextHookEx.
static HHOOK TaskHook() {
    HTASK task = GetCurrentTask();
    for (int i = 0; i < MaxRegistrations; i++)
        if (Registrations[i].instance != 0 && Registrations[i].task == task &&
            Registrations[i].hook != 0)
            return Registrations[i].hook;
    return 0;
}

// Every dialog of the task is subclassed as it is made, before any message reaches it; its
// controls follow at WM_INITDIALOG, when they exist.
static LRESULT CbtProc(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        CBT_CREATEWND* create = reinterpret_cast<CBT_CREATEWND*>(lParam);
        if (create && create->lpcs && create->lpcs->lpszClass &&
            lstrcmpi(create->lpcs->lpszClass, "#32770") == 0)
            SubclassWindow(static_cast<HWND>(wParam), KIND_DIALOG);
    }
    return CallNextHookEx(TaskHook(), code, wParam, lParam);
}

CTL3DAPI WORD Ctl3dRegister(HINSTANCE instance) {
    if (instance == 0)
        return 0;
    if (FindRegistration(instance))
        return 1;
    for (int i = 0; i < MaxRegistrations; i++) {
        if (Registrations[i].instance != 0)
            continue;
        if (CountRegistrations() == 0)
            MakeBrushes();
        Registrations[i].instance = instance;
        Registrations[i].task = GetCurrentTask();
        Registrations[i].hook = 0;
        return 1;
    }
    return 0;
}

CTL3DAPI WORD Ctl3dUnregister(HINSTANCE instance) {
    Registration* registration = FindRegistration(instance);
    if (!registration)
        return 0;
    HHOOK hook = registration->hook;
    HTASK task = registration->task;
    registration->instance = 0;
    registration->hook = 0;
    if (hook != 0) {
        // Another instance of the task that asked for the hook keeps it.
        BOOL kept = FALSE;
        for (int i = 0; i < MaxRegistrations; i++) {
            if (Registrations[i].instance != 0 && Registrations[i].task == task) {
                Registrations[i].hook = hook;
                kept = TRUE;
                break;
            }
        }
        if (!kept)
            UnhookWindowsHookEx(hook);
    }
    if (CountRegistrations() == 0)
        DeleteBrushes();
    return 1;
}

CTL3DAPI WORD Ctl3dAutoSubclass(HINSTANCE instance) {
    Registration* registration = FindRegistration(instance);
    if (!registration || !Ctl3dEnabled())
        return 0;
    if (TaskHook() != 0)
        return 1;
    registration->hook = SetWindowsHookEx(WH_CBT, CbtProc, instance, registration->task);
    return registration->hook != 0;
}

CTL3DAPI WORD Ctl3dSubclassDlg(HWND dialog, WORD flags) {
    if (!IsWindow(dialog) || !Ctl3dEnabled() || CountRegistrations() == 0)
        return 0;
    SubclassDialog(dialog, flags);
    return 1;
}

CTL3DAPI WORD Ctl3dEnabled() {
    // Sixteen colours give the four greys of the look; fewer would dither them.
    HDC screen = GetDC(0);
    int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
    ReleaseDC(0, screen);
    return bits >= 4;
}

CTL3DAPI WORD Ctl3dColorChange() {
    if (CountRegistrations() == 0)
        return 0;
    DeleteBrushes();
    MakeBrushes();
    return 1;
}
