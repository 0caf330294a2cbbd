// ResourceEncoder.cpp: little-endian writing of templates, bitmaps and the .res layout.
#include "ResourceEncoder.h"

namespace rc {

namespace {

// Moveable, pure and discardable: how resource compilers store these kinds of resource.
constexpr uint16_t memory_flags = 0x1030;
// No item count is stored in a menu, so this flag on a level's last item is what ends the level
// for a reader.
constexpr uint16_t MF_END = 0x0080;

// Collects output in one growing buffer. Words and dwords are split by shifting, so the low byte
// comes first whatever the host's byte order: 0x1030 is written as 30 10.
class ByteWriter {
  public:
    void Byte(uint8_t value) { m_bytes.push_back(value); }
    void Word(uint16_t value) {
        Byte(static_cast<uint8_t>(value));
        Byte(static_cast<uint8_t>(value >> 8));
    }
    void Dword(uint32_t value) {
        Word(static_cast<uint16_t>(value));
        Word(static_cast<uint16_t>(value >> 16));
    }
    // The closing zero is the only mark of the length, so an empty text still takes one byte.
    void String(const std::string& text) {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        Byte(0);
    }
    // An integer name as 0xFF and the number; a string name as a string.
    void Name(const ResourceName& name) {
        if (name.ordinal) {
            Byte(0xFF);
            Word(*name.ordinal);
        } else {
            String(name.name);
        }
    }
    void Bytes(const std::vector<uint8_t>& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

  private:
    std::vector<uint8_t> m_bytes;
};

// Fields follow each other without padding. Coordinates go through uint16_t, which keeps the bits
// of negative values: -1 is written as FF FF.
void WriteControl(ByteWriter& out, const ControlDef& control) {
    out.Word(static_cast<uint16_t>(control.x));
    out.Word(static_cast<uint16_t>(control.y));
    out.Word(static_cast<uint16_t>(control.cx));
    out.Word(static_cast<uint16_t>(control.cy));
    out.Word(control.id);
    out.Dword(control.style);
    if (control.predefined_class)
        out.Byte(*control.predefined_class);
    else
        out.String(control.class_name);
    out.String(control.text);
    out.Byte(0); // no creation data
}

// Writes items depth first: a popup's children follow its text directly, before its next sibling.
// A popup that is last on its level carries MF_END itself, and so does its own last child.
void WriteMenuItems(ByteWriter& out, const std::vector<MenuItemDef>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemDef& item = items[i];
        uint16_t flags = item.flags;
        if (i + 1 == items.size())
            flags |= MF_END;
        out.Word(flags);
        // A popup has no id word; readers tell the two layouts apart by the popup flag.
        if (!item.IsPopup())
            out.Word(item.id);
        out.String(item.text);
        if (item.IsPopup())
            WriteMenuItems(out, item.items);
    }
}

// Packs one row of colour indexes, leftmost pixel in the high bits, padded to whole DWORDs.
std::vector<uint8_t> PackRow(const std::vector<uint8_t>& row, int bits_per_pixel) {
    // Rounds the bits up to 32: 33 pixels of 1 bit give (33 + 31) / 32 * 4 = 8 bytes.
    size_t row_bytes = (row.size() * bits_per_pixel + 31) / 32 * 4;
    std::vector<uint8_t> packed(row_bytes, 0);
    int per_byte = 8 / bits_per_pixel;
    for (size_t x = 0; x < row.size(); ++x) {
        // With 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0. An index too large for its bits
        // would spill into the neighbouring pixel; ParseRow refuses such digits.
        int shift = 8 - bits_per_pixel * (static_cast<int>(x % per_byte) + 1);
        packed[x / per_byte] |= static_cast<uint8_t>(row[x] << shift);
    }
    return packed;
}

} // namespace

std::vector<uint8_t> EncodeDialog(const DialogDef& dialog) {
    ByteWriter out;
    out.Dword(dialog.style);
    // The count has one byte, which is why the parser stops at 255 controls.
    out.Byte(static_cast<uint8_t>(dialog.controls.size()));
    out.Word(static_cast<uint16_t>(dialog.x));
    out.Word(static_cast<uint16_t>(dialog.y));
    out.Word(static_cast<uint16_t>(dialog.cx));
    out.Word(static_cast<uint16_t>(dialog.cy));
    if (dialog.menu)
        out.Name(*dialog.menu);
    else
        out.Byte(0);
    out.String(dialog.class_name);
    out.String(dialog.caption);
    // A loader expects these fields exactly when the style has DS_SETFONT; the parser's
    // CheckDialog keeps the two in step.
    if (dialog.point_size) {
        out.Word(*dialog.point_size);
        out.String(dialog.face);
    }
    for (const ControlDef& control : dialog.controls)
        WriteControl(out, control);
    return out.Take();
}

std::vector<uint8_t> EncodeMenu(const MenuDef& menu) {
    ByteWriter out;
    out.Word(0); // version
    out.Word(0); // offset from the header to the items
    WriteMenuItems(out, menu.items);
    return out.Take();
}

// Needs at least one row, since front() is undefined on an empty vector, and rows of equal width.
// The rows are packed first because the header states their total size.
std::vector<uint8_t> EncodeBitmap(const BitmapDef& bitmap) {
    std::vector<uint8_t> bits;
    // Rows are stored bottom-up, as a positive height says.
    for (auto row = bitmap.rows.rbegin(); row != bitmap.rows.rend(); ++row) {
        auto packed = PackRow(*row, bitmap.bits_per_pixel);
        bits.insert(bits.end(), packed.begin(), packed.end());
    }
    ByteWriter out;
    out.Dword(40); // size of the BITMAPINFOHEADER
    out.Dword(static_cast<uint32_t>(bitmap.rows.front().size()));
    out.Dword(static_cast<uint32_t>(bitmap.rows.size()));
    out.Word(1); // planes
    out.Word(static_cast<uint16_t>(bitmap.bits_per_pixel));
    out.Dword(0); // no compression
    out.Dword(static_cast<uint32_t>(bits.size()));
    out.Dword(0); // horizontal resolution
    out.Dword(0); // vertical resolution
    out.Dword(0); // colours used: all that the bit count allows
    out.Dword(bitmap.important_colours);
    // The palette holds red first; the DIB colour table wants blue, green, red and a zero byte.
    for (const auto& [red, green, blue] : bitmap.palette) {
        out.Byte(blue);
        out.Byte(green);
        out.Byte(red);
        out.Byte(0);
    }
    out.Bytes(bits);
    return out.Take();
}

std::vector<uint8_t> EncodeResFile(const std::vector<ResourceDef>& resources) {
    ByteWriter out;
    for (const ResourceDef& resource : resources) {
        // The data is encoded before the header is written, as its size precedes it. The type
        // number comes from resource.type but the layout from the body, so the two must agree, as
        // AddResource sees to.
        std::vector<uint8_t> data;
        if (auto* dialog = std::get_if<DialogDef>(&resource.body))
            data = EncodeDialog(*dialog);
        else if (auto* menu = std::get_if<MenuDef>(&resource.body))
            data = EncodeMenu(*menu);
        else
            data = EncodeBitmap(std::get<BitmapDef>(resource.body));
        out.Name(ResourceName{resource.type, {}});
        out.Name(resource.name);
        out.Word(memory_flags);
        out.Dword(static_cast<uint32_t>(data.size()));
        out.Bytes(data);
    }
    return out.Take();
}

} // namespace rc
