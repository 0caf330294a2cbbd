// Desktop.cpp: construction of the built-in window system and the one current instance.
#include "desktop/Desktop.h"

#include "desktop/controls/ControlClasses.h"
#include "desktop/gdi/UserModule.h"
#include "desktop/windows/WindowTree.h"

#include <cassert>

namespace desktop {

static Desktop* s_current = nullptr; // the desktop behind the platform API

Desktop::Desktop(DesktopConfig config)
    : m_config(std::move(config)), m_profile(m_config.win_ini),
      m_gdi(m_config.rootless ? int16_t{0} : m_config.screen_width,
            m_config.rootless ? int16_t{0} : m_config.screen_height),
      m_files(m_config.drives.empty() ? DefaultDrives() : m_config.drives) {
    CreateDesktopWindow(*this);
    EnsureUserModule(*this);
    RegisterControlClasses(*this);
}

Desktop::~Desktop() = default;

void Desktop::WaitForInput(const char* waiting_in) {
    if (!m_input_source || !m_input_source(*this))
        throw InputExhausted{waiting_in};
}

Desktop& Desktop::The() {
    assert(s_current && "no desktop: make one with DesktopScope");
    return *s_current;
}

bool Desktop::Exists() {
    return s_current != nullptr;
}

DesktopScope::DesktopScope(DesktopConfig config) : m_previous(s_current) {
    m_desktop = std::make_unique<Desktop>(std::move(config));
    s_current = m_desktop.get();
}

DesktopScope::~DesktopScope() {
    s_current = m_previous;
}

} // namespace desktop
