// ResourceEncoder.h: resources into the binary layouts of 16-bit Windows (.res, templates, DIB).
#pragma once

#include "ResourceScript.h"

#include <cstdint>
#include <vector>

namespace rc {

// Windows 3.x dialog template: header, optional font, then the items.
std::vector<uint8_t> EncodeDialog(const DialogDef& dialog);
// Windows 3.x menu template: header (version 0, offset 0), items with MF_END on each level's last.
std::vector<uint8_t> EncodeMenu(const MenuDef& menu);
// Device-independent bitmap without file header: BITMAPINFOHEADER, colour table, bits.
std::vector<uint8_t> EncodeBitmap(const BitmapDef& bitmap);
// The 16-bit .res layout: each resource as type, name, memory flags, size and data.
std::vector<uint8_t> EncodeResFile(const std::vector<ResourceDef>& resources);

} // namespace rc
