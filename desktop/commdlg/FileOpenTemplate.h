// FileOpenTemplate.h: the layout of the file-open dialog, made in memory.
#pragma once

#include "desktop/dialogs/DialogTemplate.h"
#include "desktop/locale/SystemTexts.h"
#include "platform/Types.h"

#include <string>

namespace desktop {

// The Windows 3.1 "Open" layout with the control ids of CommDlg.h, in Helv 8. The help button
// shows only with OFN_SHOWHELP, the read-only box only without OFN_HIDEREADONLY. The labels and
// buttons are the texts given; the column of buttons widens where a text shown needs it.
DialogTemplate FileOpenTemplate(const std::string& caption, DWORD ofn_flags,
                                const SystemTexts& texts);

} // namespace desktop
