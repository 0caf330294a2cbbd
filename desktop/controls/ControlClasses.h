// ControlClasses.h: the standard control classes every desktop offers.
#pragma once

namespace desktop {

class Desktop;

// Registers "Button", "Static", "Edit", "ListBox", "ScrollBar" and "ComboBox" as system classes
// that every program finds; part of building a desktop.
void RegisterControlClasses(Desktop& desktop);

} // namespace desktop
