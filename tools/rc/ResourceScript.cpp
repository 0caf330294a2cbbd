// ResourceScript.cpp: the parser of the layout language (DIALOG, MENU, BITMAP, PROGRAMTEXT).
#include "ResourceScript.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace rc {

namespace {

// Parses the lines of a layout into a ResourceScript, ready for the encoders. LayoutParser walks
// the lines once with a single index: the top level takes an opening line, and the block's own
// parser takes the lines after it up to END, with popups recursing. Values may be literals,
// numbers from included headers or entries of the edition's text table, so an INCLUDE must stand
// above the statements that use its names. Checks on a whole block wait for its END, and the check
// for unused keys waits for the end of the layout. Errors found here are thrown as SourceError or
// go through the cursor's Fail.
struct Keyword {
    const char* word;
    uint32_t value;
};

// Class bytes of the controls that every dialog knows, as the dialog template stores them.
constexpr Keyword predefined_classes[] = {{"BUTTON", 0x80},    {"EDIT", 0x81},
                                          {"STATIC", 0x82},    {"LISTBOX", 0x83},
                                          {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85}};

// Menu item options, with their MF_ values.
constexpr Keyword menu_options[] = {{"GRAYED", 0x0001},    {"INACTIVE", 0x0002},
                                    {"CHECKED", 0x0008},   {"MENUBARBREAK", 0x0020},
                                    {"MENUBREAK", 0x0040}, {"HELP", 0x4000}};

// Kept out of menu_options, so a layout gets this flag only by writing POPUP. IsPopup and the menu
// encoder rely on it to tell a popup from a command.
constexpr uint16_t MF_POPUP = 0x0010;
// The style bit that tells a dialog loader to read a point size and a face name; CheckDialog ties
// it to the FONT statement.
constexpr uint32_t DS_SETFONT = 0x40;
constexpr size_t max_controls = 255; // the template counts its items in one byte

// Whatever is neither dialog nor menu counts as a bitmap, so a new resource type needs its own
// case here.
const char* TypeKeyword(uint16_t type) {
    return type == type_dialog ? "DIALOG" : type == type_menu ? "MENU" : "BITMAP";
}

// A dot is refused because the word is to serve as a C++ identifier. Number and Text test with
// IsName alone, so edition keys used there may contain dots.
bool IsCppName(std::string_view word) {
    return IsName(word) && word.find('.') == std::string_view::npos;
}

// "constexpr type NAME = number;", with blanks between the words: the name and the number.
std::optional<std::pair<std::string, int64_t>> ParseDefinition(const std::string& code) {
    // Splitting at blanks is the whole grammar: "constexpr int A=1;" fails for want of separate
    // words, and "constexpr unsigned int A = 1;" fails because "A" then stands where "=" is
    // expected. A successful read into rest means that something follows the number. The type is
    // read but plays no part in the result.
    std::istringstream words(code);
    std::string keyword, type, name, equals, value, rest;
    if (!(words >> keyword >> type >> name >> equals >> value) || (words >> rest) ||
        keyword != "constexpr" || equals != "=" || !IsCppName(name) || !value.ends_with(';'))
        return std::nullopt;
    // Drops the semicolon, so that "100;" reaches ParseInteger as "100".
    value.pop_back();
    auto number = ParseInteger(value);
    if (!number)
        return std::nullopt;
    return std::pair(name, *number);
}

// Holds references to the file name, the lines and the text table, so all three must outlive the
// parser. One parser serves one Parse call, which uses up the lines and moves the script out.
class LayoutParser {
  public:
    LayoutParser(const std::string& file, const std::vector<SourceLine>& lines,
                 const TextTable& texts)
        : m_file(file), m_lines(lines), m_texts(texts) {}

    ResourceScript Parse() {
        // Each pass sees a statement's opening line. AddResource consumes the rest of a block, END
        // included, so the next pass starts on the line after it.
        while (const SourceLine* line = NextLine()) {
            LineCursor cursor(m_file, *line);
            const Token& keyword = cursor.Take(TokenKind::Word, "a statement");
            if (keyword.text == "DIALOG")
                AddResource(type_dialog, cursor, *line);
            else if (keyword.text == "MENU")
                AddResource(type_menu, cursor, *line);
            else if (keyword.text == "BITMAP")
                AddResource(type_bitmap, cursor, *line);
            else if (keyword.text == "PROGRAMTEXT")
                AddProgramText(cursor);
            else if (keyword.text == "INCLUDE")
                IncludeIds(cursor);
            else
                cursor.Fail(keyword, "unknown statement '" + keyword.text +
                                         "' (known: DIALOG, MENU, BITMAP, PROGRAMTEXT, INCLUDE)");
        }
        // Has to come after the last statement, since any of them may still use a key.
        CheckAllKeysUsed();
        // A member is not moved on return by itself; without std::move the whole script would be
        // copied.
        return std::move(m_script);
    }

  private:
    // Top level

    void AddResource(uint16_t type, LineCursor& cursor, const SourceLine& line) {
        ResourceDef resource;
        resource.type = type;
        // Taken before Name reads the token, so a duplicate is reported where the name stands.
        resource.where = cursor.Here();
        resource.name = Name(cursor);
        cursor.End();
        // Names need to be unique only within a type: a dialog and a menu may both be number 100.
        // Since Name turns letters into capitals, "Main" and "MAIN" clash.
        for (const ResourceDef& other : m_script.resources)
            if (other.type == type && other.name == resource.name)
                throw SourceError(resource.where, std::string(TypeKeyword(type)) + " " +
                                                      resource.name.Describe() +
                                                      " is already defined on line " +
                                                      std::to_string(other.where.line));
        // The opening line goes along so that faults of the block as a whole, such as a missing
        // END, can be reported there.
        if (type == type_dialog)
            resource.body = ParseDialog(line);
        else if (type == type_menu)
            resource.body = MenuDef{ParseMenuItems(line, "MENU")};
        else
            resource.body = ParseBitmap(line);
        m_script.resources.push_back(std::move(resource));
    }

    // The key becomes the name of a C++ array in the generated source, hence the stricter name
    // test and the ban on duplicates. The text itself comes from the edition's table, and an entry
    // that is a number is refused.
    void AddProgramText(LineCursor& cursor) {
        const Token& key = cursor.Take(TokenKind::Word, "the key of a program text");
        if (!IsCppName(key.text))
            cursor.Fail(key, "a program text's key must be a C++ name, not '" + key.text + "'");
        cursor.End();
        for (const ProgramText& other : m_script.program_texts)
            if (other.key == key.text)
                cursor.Fail(key, "program text '" + key.text + "' is named twice");
        const EditionValue* value = m_texts.Find(key.text);
        if (!value || value->is_number)
            cursor.Fail(key, "program text '" + key.text + "' needs a text in " + m_texts.File());
        m_script.program_texts.push_back({key.text, value->text});
    }

    // INCLUDE "file.h": the numbers that a C++ header names, one "constexpr type NAME = number;"
    // per line; comments, blank lines, "#pragma once" and "#include <...>" pass. The path is
    // relative to the layout's folder.
    void IncludeIds(LineCursor& cursor) {
        const Token& path = cursor.Take(TokenKind::String, "a quoted header path");
        cursor.End();
        // A layout given without a folder has an empty parent path, which leaves the header's path
        // as written. An absolute header path replaces the folder, as operator/ does for paths.
        std::string header = (std::filesystem::path(m_file).parent_path() / path.text).string();
        // Binary mode leaves line ends as they are in the file; the trimming below removes a
        // carriage return.
        std::ifstream in(header, std::ios::binary);
        if (!in)
            cursor.Fail(path, "cannot read '" + header + "'");
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            // Without "//", find returns npos and substr keeps the whole line.
            std::string code = line.substr(0, line.find("//"));
            // On a line of blanks the search returns npos, and npos + 1 wraps to 0, so the erase
            // empties the string. The test for an empty line below depends on this.
            code.erase(code.find_last_not_of(" \t\r") + 1);
            code.erase(0, code.find_first_not_of(" \t"));
            if (code.empty() || code == "#pragma once" || code.starts_with("#include <"))
                continue;
            SourcePosition where{header, number, 0};
            auto definition = ParseDefinition(code);
            if (!definition)
                throw SourceError(where, "expected \"constexpr type NAME = number;\"");
            // The names of all included headers share one map. A repeated name is refused even
            // when its number is the same, so a header that names any numbers can be included only
            // once.
            if (!m_ids.insert(*definition).second)
                throw SourceError(where, "'" + definition->first + "' is named twice");
        }
    }

    // The number a header named, when word is such a name.
    std::optional<int64_t> Id(LineCursor& cursor, const Token& word) const {
        auto id = m_ids.find(word.text);
        if (id == m_ids.end())
            return std::nullopt;
        // Number asks for ids before edition keys, so a name in both would silently hide the key.
        // The clash is found when the name is used, not when the header is read.
        if (m_texts.Find(word.text))
            cursor.Fail(word,
                        "'" + word.text + "' is both a resource id and a key of " + m_texts.File());
        return id->second;
    }

    // Reports the first unused key only, and at its place in the text table, where it would have
    // to be removed.
    void CheckAllKeysUsed() const {
        auto unused = m_texts.UnusedKeys();
        if (!unused.empty())
            throw SourceError(m_texts.At(unused.front()).where,
                              "key '" + unused.front() + "' is not used by " + m_file);
    }

    // Dialogs

    DialogDef ParseDialog(const SourceLine& opener) {
        DialogDef dialog;
        // The statements met so far: it catches repeats here and tells CheckDialog which required
        // ones are missing.
        std::set<std::string> seen;
        for (;;) {
            const SourceLine& line = BlockLine(opener, "DIALOG");
            LineCursor cursor(m_file, line);
            const Token& keyword = cursor.Take(TokenKind::Word, "a dialog statement");
            if (keyword.text == "END") {
                cursor.End();
                break;
            }
            // CONTROL alone may repeat. An unknown word also enters the set, but
            // ParseDialogStatement then refuses it.
            if (keyword.text != "CONTROL" && !seen.insert(keyword.text).second)
                cursor.Fail(keyword, keyword.text + " is given twice");
            ParseDialogStatement(cursor, keyword, dialog);
            cursor.End();
        }
        // The statements of a dialog may come in any order, so FONT and STYLE can be compared only
        // once END is reached.
        CheckDialog(opener, dialog, seen);
        return dialog;
    }

    void ParseDialogStatement(LineCursor& cursor, const Token& keyword, DialogDef& dialog) {
        if (keyword.text == "STYLE") {
            dialog.style = static_cast<uint32_t>(Number(cursor, 0, 0xFFFFFFFF, "a style"));
        } else if (keyword.text == "POSITION") {
            ReadRectangle(cursor, dialog.x, dialog.y, dialog.cx, dialog.cy);
        } else if (keyword.text == "CAPTION") {
            dialog.caption = Text(cursor, "a caption");
        } else if (keyword.text == "FONT") {
            dialog.point_size = static_cast<uint16_t>(Number(cursor, 1, 0xFFFF, "a point size"));
            cursor.Comma();
            dialog.face = Text(cursor, "a face name");
        } else if (keyword.text == "MENU") {
            dialog.menu = Name(cursor);
        } else if (keyword.text == "CLASS") {
            dialog.class_name = Text(cursor, "a class name");
        } else if (keyword.text == "CONTROL") {
            // Tested before the push: the 255th control is still accepted and the 256th refused.
            // EncodeDialog casts the count to one byte, where 256 would become 0.
            if (dialog.controls.size() == max_controls)
                cursor.Fail(keyword, "a dialog holds at most 255 controls");
            dialog.controls.push_back(ParseControl(cursor));
        } else {
            cursor.Fail(keyword, "unknown dialog statement '" + keyword.text +
                                     "' (known: STYLE, POSITION, CAPTION, FONT, MENU, CLASS, "
                                     "CONTROL, END)");
        }
    }

    void CheckDialog(const SourceLine& opener, const DialogDef& dialog,
                     const std::set<std::string>& seen) const {
        // These faults belong to the block and not to a single token, so they point to its opening
        // line.
        SourcePosition where{m_file, opener.number, 0};
        // The other statements are optional and leave the defaults of DialogDef in place.
        for (const char* required : {"STYLE", "POSITION"})
            if (!seen.count(required))
                throw SourceError(where, std::string("the dialog has no ") + required);
        // EncodeDialog writes the font fields whenever a point size is set, but a loader looks for
        // them by the style bit. If only one of the two were there, the loader would take font
        // bytes for controls or the reverse.
        if (dialog.point_size && !(dialog.style & DS_SETFONT))
            throw SourceError(where, "FONT is given but STYLE lacks DS_SETFONT (0x40)");
        if (!dialog.point_size && (dialog.style & DS_SETFONT))
            throw SourceError(where, "STYLE has DS_SETFONT (0x40) but no FONT is given");
    }

    // CONTROL id, class, style, x, y, cx, cy, text
    ControlDef ParseControl(LineCursor& cursor) {
        ControlDef control;
        // Signed and unsigned spellings of a 16-bit id are both accepted: -1 and 65535 are each
        // stored as 0xFFFF.
        control.id = static_cast<uint16_t>(Number(cursor, -32768, 0xFFFF, "a control id"));
        cursor.Comma();
        ReadClass(cursor, control);
        cursor.Comma();
        control.style = static_cast<uint32_t>(Number(cursor, 0, 0xFFFFFFFF, "a style"));
        cursor.Comma();
        ReadRectangle(cursor, control.x, control.y, control.cx, control.cy);
        cursor.Comma();
        control.text = Text(cursor, "a text");
        return control;
    }

    // Sets exactly one of the two class fields: a quoted string gives class_name, a bare word
    // predefined_class. WriteControl looks at predefined_class first, so it must stay unset for a
    // named class. The quotes decide: "BUTTON" in quotes is stored as a string and not as the byte
    // 0x80.
    void ReadClass(LineCursor& cursor, ControlDef& control) {
        const Token* token = cursor.Peek();
        if (token && token->kind == TokenKind::String) {
            control.class_name = cursor.Take(TokenKind::String, "a class").text;
            if (control.class_name.empty())
                cursor.Fail(*token, "a control's class name cannot be empty");
            return;
        }
        // Bare words are compared exactly, so BUTTON is known and Button is not.
        const Token& word = cursor.Take(TokenKind::Word, "a class");
        for (const Keyword& predefined : predefined_classes)
            if (word.text == predefined.word) {
                control.predefined_class = static_cast<uint8_t>(predefined.value);
                return;
            }
        cursor.Fail(word, "unknown class '" + word.text +
                              "' (BUTTON, EDIT, STATIC, LISTBOX, SCROLLBAR, COMBOBOX or a quoted "
                              "class name)");
    }

    // Reads the four numbers with the commas between them but none after the last. POSITION can
    // therefore end the line there, while ParseControl takes the next comma itself.
    void ReadRectangle(LineCursor& cursor, int16_t& x, int16_t& y, int16_t& cx, int16_t& cy) {
        x = Coordinate(cursor, "x");
        cursor.Comma();
        y = Coordinate(cursor, "y");
        cursor.Comma();
        cx = Coordinate(cursor, "a width");
        cursor.Comma();
        cy = Coordinate(cursor, "a height");
    }

    // The limits are those of int16_t, so the cast cannot change the value.
    int16_t Coordinate(LineCursor& cursor, const char* what) {
        return static_cast<int16_t>(Number(cursor, -32768, 32767, what));
    }

    // Menus

    std::vector<MenuItemDef> ParseMenuItems(const SourceLine& opener, const char* block) {
        // Serves both MENU and POPUP; block only names the kind in messages. A POPUP line leads
        // back here through ParseMenuItem, so an END closes the innermost open block.
        std::vector<MenuItemDef> items;
        for (;;) {
            const SourceLine& line = BlockLine(opener, block);
            LineCursor cursor(m_file, line);
            const Token& keyword = cursor.Take(TokenKind::Word, "a menu statement");
            if (keyword.text == "END") {
                cursor.End();
                break;
            }
            items.push_back(ParseMenuItem(cursor, keyword, line));
        }
        // WriteMenuItems puts MF_END on the last item of a level. An empty level would have no
        // item to carry it, and a reader would run on into whatever follows.
        if (items.empty())
            throw SourceError({m_file, opener.number, 0},
                              std::string(block) + " needs at least one item");
        return items;
    }

    MenuItemDef ParseMenuItem(LineCursor& cursor, const Token& keyword, const SourceLine& line) {
        MenuItemDef item;
        if (keyword.text == "SEPARATOR") {
            // A separator is stored as a command with id 0 and no text; loaders know it so.
            cursor.End();
        } else if (keyword.text == "MENUITEM") {
            item.id = static_cast<uint16_t>(Number(cursor, -32768, 0xFFFF, "a command id"));
            cursor.Comma();
            item.text = Text(cursor, "a text");
            // MenuOptions reads up to the end of the line, which is why this branch and the next
            // do without cursor.End().
            item.flags = MenuOptions(cursor);
        } else if (keyword.text == "POPUP") {
            item.text = Text(cursor, "a text");
            // The popup flag is added whatever options are given, as IsPopup tests this bit and
            // not whether there are children.
            item.flags = MenuOptions(cursor) | MF_POPUP;
            // The POPUP line is passed as the opener, so a missing END or an empty popup is
            // reported there and not at the outer MENU.
            item.items = ParseMenuItems(line, "POPUP");
        } else {
            cursor.Fail(keyword, "unknown menu statement '" + keyword.text +
                                     "' (known: MENUITEM, SEPARATOR, POPUP, END)");
        }
        return item;
    }

    // Each option brings its own leading comma, so the loop can start right after the text. ",
    // GRAYED, CHECKED" gives 0x0001 | 0x0008 = 0x0009; a line with no options gives 0.
    uint16_t MenuOptions(LineCursor& cursor) {
        uint16_t flags = 0;
        while (!cursor.AtEnd()) {
            cursor.Comma();
            const Token& word = cursor.Take(TokenKind::Word, "a menu option");
            bool known = false;
            for (const Keyword& option : menu_options)
                if (word.text == option.word) {
                    flags |= static_cast<uint16_t>(option.value);
                    known = true;
                }
            if (!known)
                cursor.Fail(word, "unknown menu option '" + word.text +
                                      "' (known: CHECKED, GRAYED, INACTIVE, MENUBREAK, "
                                      "MENUBARBREAK, HELP)");
        }
        return flags;
    }

    // Bitmaps

    BitmapDef ParseBitmap(const SourceLine& opener) {
        BitmapDef bitmap;
        for (;;) {
            const SourceLine& line = BlockLine(opener, "BITMAP");
            LineCursor cursor(m_file, line);
            const Token& keyword = cursor.Take(TokenKind::Word, "a bitmap statement");
            if (keyword.text == "END") {
                cursor.End();
                break;
            }
            ParseBitmapStatement(cursor, keyword, bitmap);
            cursor.End();
        }
        // Palette and rows are complete only after END, so their counts are checked here.
        CheckBitmap(opener, bitmap);
        return bitmap;
    }

    void ParseBitmapStatement(LineCursor& cursor, const Token& keyword, BitmapDef& bitmap) {
        if (keyword.text == "BITS") {
            // Zero bits per pixel stands for "no BITS yet", here as well as in ParseColour,
            // ParseRow and CheckBitmap.
            if (bitmap.bits_per_pixel != 0)
                cursor.Fail(keyword, "BITS is given twice");
            SourcePosition where = cursor.Here();
            // The range of Number still lets 2 and 3 through; the test after it refuses them. The
            // position is saved first because Number moves the cursor past the value.
            bitmap.bits_per_pixel = static_cast<int>(Number(cursor, 1, 4, "bits per pixel"));
            if (bitmap.bits_per_pixel != 1 && bitmap.bits_per_pixel != 4)
                throw SourceError(where, "bits per pixel must be 1 or 4");
        } else if (keyword.text == "IMPORTANT") {
            bitmap.important_colours =
                static_cast<uint32_t>(Number(cursor, 0, 16, "a count of important colours"));
        } else if (keyword.text == "COLOR") {
            ParseColour(cursor, keyword, bitmap);
        } else if (keyword.text == "ROW") {
            ParseRow(cursor, keyword, bitmap);
        } else {
            cursor.Fail(keyword, "unknown bitmap statement '" + keyword.text +
                                     "' (known: BITS, IMPORTANT, COLOR, ROW, END)");
        }
    }

    // COLOR index, red, green, blue; the colours come in index order.
    void ParseColour(LineCursor& cursor, const Token& keyword, BitmapDef& bitmap) {
        // The colour limit is worked out from the bit count, so it must be known by now.
        if (bitmap.bits_per_pixel == 0)
            cursor.Fail(keyword, "BITS must come before the colours");
        SourcePosition where = cursor.Here();
        auto index = Number(cursor, 0, 255, "a colour index");
        // Comes before the order test, so that a surplus colour gets the fitting message: with 1
        // bit the palette is full at 2 colours, and index 2 is told that there are too many.
        if (bitmap.palette.size() == (1u << bitmap.bits_per_pixel))
            throw SourceError(where, "more colours than " + std::to_string(bitmap.bits_per_pixel) +
                                         " bits per pixel allow");
        // The index must equal the number of colours so far, starting at 0. It adds nothing to the
        // result but catches skipped, repeated and swapped lines.
        if (index != static_cast<int64_t>(bitmap.palette.size()))
            throw SourceError(where, "colour " + std::to_string(bitmap.palette.size()) +
                                         " must come next");
        std::array<uint8_t, 3> colour{};
        // The index has already been read, so a comma precedes each of the three components.
        for (uint8_t& component : colour) {
            cursor.Comma();
            component = static_cast<uint8_t>(Number(cursor, 0, 255, "a colour component"));
        }
        bitmap.palette.push_back(colour);
    }

    // ROW followed by one hexadecimal digit per pixel, the colour index.
    void ParseRow(LineCursor& cursor, const Token& keyword, BitmapDef& bitmap) {
        if (bitmap.bits_per_pixel == 0)
            cursor.Fail(keyword, "BITS must come before the rows");
        const Token& pixels = cursor.Take(TokenKind::Word, "the pixels of a row");
        std::vector<uint8_t> row;
        // Each character is parsed as a hexadecimal number of its own. The limit is 1 << bits: a
        // 1-bit bitmap takes the digits 0 and 1, a 4-bit one all sixteen. PackRow relies on it, as
        // it shifts the values without masking them.
        for (char c : pixels.text) {
            auto digit = ParseInteger("0x" + std::string(1, c));
            if (!digit || *digit >= (1 << bitmap.bits_per_pixel))
                cursor.Fail(pixels, std::string("'") + c + "' is not a colour index of a " +
                                        std::to_string(bitmap.bits_per_pixel) + "-bit bitmap");
            row.push_back(static_cast<uint8_t>(*digit));
        }
        // EncodeBitmap takes the width from the first row alone, so a row of another length would
        // not match the header.
        if (!bitmap.rows.empty() && row.size() != bitmap.rows.front().size())
            cursor.Fail(pixels, "the row is " + std::to_string(row.size()) +
                                    " pixels wide, the first row " +
                                    std::to_string(bitmap.rows.front().size()));
        // Rows are kept from top to bottom as written; EncodeBitmap reverses them.
        bitmap.rows.push_back(std::move(row));
    }

    void CheckBitmap(const SourceLine& opener, const BitmapDef& bitmap) const {
        SourcePosition where{m_file, opener.number, 0};
        // Has to be the first test: with 0 bits the palette test would ask for 1 << 0 = 1 colour
        // and hide the real cause.
        if (bitmap.bits_per_pixel == 0)
            throw SourceError(where, "the bitmap has no BITS");
        // EncodeBitmap writes 0 for the colours used, which means a full table, so a reader
        // expects 2 or 16 entries before the pixels.
        if (bitmap.palette.size() != (1u << bitmap.bits_per_pixel))
            throw SourceError(where,
                              "the bitmap needs " + std::to_string(1u << bitmap.bits_per_pixel) +
                                  " colours, it has " + std::to_string(bitmap.palette.size()));
        // EncodeBitmap calls front() on the rows and so needs at least one.
        if (bitmap.rows.empty())
            throw SourceError(where, "the bitmap has no ROW");
    }

    // Values

    // A number as written, or the number of an edition key.
    int64_t Number(LineCursor& cursor, int64_t minimum, int64_t maximum, const char* what) {
        // Tries a literal first, then a header's id, then an edition key. The value stays 64 bits
        // wide until the range is checked, so that styles up to 0xFFFFFFFF and negative
        // coordinates go through the same method.
        const Token& word = cursor.Take(TokenKind::Word, what);
        int64_t value = 0;
        if (auto number = ParseInteger(word.text)) {
            value = *number;
        } else if (auto id = Id(cursor, word)) {
            value = *id;
        } else if (IsName(word.text)) {
            const EditionValue* entry = m_texts.Find(word.text);
            // The code below reads through entry, so it depends on Fail not returning; the same
            // holds for Text.
            if (!entry)
                cursor.Fail(word, "key '" + word.text + "' is not defined in " + m_texts.File());
            if (!entry->is_number)
                cursor.Fail(word, "key '" + word.text + "' is a text in " + m_texts.File() +
                                      ", here it must be " + what);
            value = entry->number;
        } else {
            cursor.Fail(word, std::string("expected ") + what + ", not '" + word.text + "'");
        }
        // Checked once for all three sources, limits included. Callers cast the result to narrower
        // types and count on this test.
        if (value < minimum || value > maximum)
            cursor.Fail(word, std::to_string(value) + " is out of range for " + what + " (" +
                                  std::to_string(minimum) + " to " + std::to_string(maximum) + ")");
        return value;
    }

    // A quoted text, or the text of an edition key.
    std::string Text(LineCursor& cursor, const char* what) {
        // Only a quoted string or an edition key will do. The ids of included headers are not
        // consulted, so such a name fails here unless the table has it too.
        const Token* token = cursor.Peek();
        if (token && token->kind == TokenKind::String)
            return cursor.Take(TokenKind::String, what).text;
        const Token& word = cursor.Take(TokenKind::Word, what);
        if (!IsName(word.text))
            cursor.Fail(word, std::string("expected ") + what + " (a quoted text or a key)");
        const EditionValue* entry = m_texts.Find(word.text);
        if (!entry)
            cursor.Fail(word, "key '" + word.text + "' is not defined in " + m_texts.File());
        if (entry->is_number)
            cursor.Fail(word, "key '" + word.text + "' is a number in " + m_texts.File() +
                                  ", here it must be " + what);
        return entry->text;
    }

    // A resource number (1 to 65535) or a name.
    ResourceName Name(LineCursor& cursor) {
        const Token& word = cursor.Take(TokenKind::Word, "a resource number or name");
        ResourceName name;
        std::optional<int64_t> number = ParseInteger(word.text);
        // A word that a header names becomes that number; otherwise it can still be a string name.
        // Edition keys are not looked up for resource names.
        if (!number)
            number = Id(cursor, word);
        if (number) {
            // The number is written as a 16-bit word, and 0 is not a valid resource number.
            if (*number < 1 || *number > 0xFFFF)
                cursor.Fail(word, "a resource number lies between 1 and 65535");
            name.ordinal = static_cast<uint16_t>(*number);
        } else if (IsCppName(word.text)) {
            // Capitalises a to z only, since 32 is the distance between the cases in ASCII: "Main"
            // becomes "MAIN". The comparison of names in AddResource can then be exact.
            for (char c : word.text)
                name.name += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        } else {
            cursor.Fail(word, "'" + word.text + "' is neither a resource number nor a name");
        }
        return name;
    }

    // Lines

    const SourceLine* NextLine() { return m_next < m_lines.size() ? &m_lines[m_next++] : nullptr; }

    // Inside a block the end of the lines is an error, whereas at the top level the null from
    // NextLine simply ends the loop. The reference points into m_lines, so it stays valid while
    // nested blocks read on.
    const SourceLine& BlockLine(const SourceLine& opener, const char* block) {
        const SourceLine* line = NextLine();
        if (!line)
            throw SourceError({m_file, opener.number, 0},
                              std::string(block) + " has no END before the end of the file");
        return *line;
    }

    const std::string& m_file;
    const std::vector<SourceLine>& m_lines;
    const TextTable& m_texts;
    size_t m_next = 0;                    // index of the next line in m_lines
    std::map<std::string, int64_t> m_ids; // the numbers named by INCLUDEd headers
    // Keeps resources and texts in the order of the layout; EncodeResFile writes the resources in
    // that same order.
    ResourceScript m_script;
};

} // namespace

// For messages: the number in decimal if there is one, otherwise the name in the capitals that the
// parser gave it.
std::string ResourceName::Describe() const {
    return ordinal ? std::to_string(*ordinal) : name;
}

bool MenuItemDef::IsPopup() const {
    return (flags & MF_POPUP) != 0;
}

// The parser lives for this one call, so its references to the arguments do not outlast it. On an
// error the exception leaves here and no partial script is returned.
ResourceScript ParseLayout(const std::string& file, const std::vector<SourceLine>& lines,
                           const TextTable& texts) {
    return LayoutParser(file, lines, texts).Parse();
}

} // namespace rc
