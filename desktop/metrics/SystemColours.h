// SystemColours.h: the colours of the system's elements, by COLOR_ index.
#pragma once

#include "platform/Types.h"

#include <vector>

namespace desktop {

class SystemColours {
  public:
    SystemColours(); // the Windows 3.1 defaults
    COLORREF Get(int index) const;
    void Set(int index, COLORREF colour);

  private:
    std::vector<COLORREF> m_colours; // by COLOR_ index
};

} // namespace desktop
