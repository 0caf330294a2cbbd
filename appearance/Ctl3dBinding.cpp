// Ctl3dBinding.cpp: binding Ctl3d.dll and calling its entries only when they are there.
#include "appearance/Ctl3dBinding.h"

#include "appearance/DialogColouring.h"
#include "appearance/ProgramInstance.h"

HINSTANCE Ctl3dModule = 0;
bool Ctl3dInUse = false;

// The entries' types, as the library defines them; every result is 16 bits.
typedef WORD (*InstanceEntry)(HINSTANCE instance);
typedef WORD (*PlainEntry)();
typedef WORD (*DialogEntry)(HWND dialog, WORD flags);

// Handles are unsigned: an error number is any value below 32.
static bool Ctl3dAbsent() {
    return Ctl3dModule < 32;
}

// The entry's address, looked up anew at every call; NULL when the library or the entry is
// absent.
template <typename Entry> static Entry FindEntry(LPCSTR name) {
    if (Ctl3dAbsent())
        return nullptr;
    // FARPROC is the generic address; the cast goes through void (*)(), which stands for any
    // function type, to the entry's real type.
    FARPROC address = GetProcAddress(Ctl3dModule, name);
    return reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(address));
}

bool LoadCtl3d() {
    // A missing library is no error of the program's: no system box for it.
    UINT previousMode = SetErrorMode(SEM_NOOPENFILEERRORBOX);
    Ctl3dModule = LoadLibrary("Ctl3d.dll");
    SetErrorMode(previousMode);
    if (Ctl3dAbsent())
        return false;

    InstanceEntry registerEntry = FindEntry<InstanceEntry>("Ctl3dRegister");
    if (registerEntry == nullptr || registerEntry(HInstance) == 0) {
        // Nothing will use or free the library after this, so it goes now.
        FreeLibrary(Ctl3dModule);
        Ctl3dModule = 0;
        return false;
    }
    return true;
}

WORD FreeCtl3d() {
    if (Ctl3dAbsent())
        return 0;
    WORD result = 0;
    InstanceEntry unregisterEntry = FindEntry<InstanceEntry>("Ctl3dUnregister");
    if (unregisterEntry != nullptr)
        result = unregisterEntry(HInstance);
    // Released also without the entry; Ctl3dModule stays as it is, the program ends right after.
    FreeLibrary(Ctl3dModule);
    return result;
}

bool StartCtl3d() {
    if (!LoadCtl3d())
        return false;
    TryCtl3dAutoSubclass(HInstance);
    ColouringEnabled = (TryCtl3dEnabled() == 0);
    return true;
}

WORD TryCtl3dSubclassDlg(HWND dialog, WORD flags) {
    DialogEntry entry = FindEntry<DialogEntry>("Ctl3dSubclassDlg");
    return entry != nullptr ? entry(dialog, flags) : 0;
}

WORD TryCtl3dEnabled() {
    PlainEntry entry = FindEntry<PlainEntry>("Ctl3dEnabled");
    return entry != nullptr ? entry() : 0;
}

WORD TryCtl3dColorChange() {
    PlainEntry entry = FindEntry<PlainEntry>("Ctl3dColorChange");
    return entry != nullptr ? entry() : 0;
}

WORD TryCtl3dAutoSubclass(HINSTANCE instance) {
    InstanceEntry entry = FindEntry<InstanceEntry>("Ctl3dAutoSubclass");
    return entry != nullptr ? entry(instance) : 0;
}
