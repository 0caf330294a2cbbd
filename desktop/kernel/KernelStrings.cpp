// KernelStrings.cpp: KERNEL's string calls: lstrlen, lstrcpy, lstrcat, lstrcmp, lstrcmpi, wsprintf.
#include "platform/Kernel.h"

#include <cstring>
#include <string_view>

// A null pointer stands for the empty text, so a program's bad argument never crashes; a null
// destination is refused (the result is null).

int lstrlen(LPCSTR text) {
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

LPSTR lstrcpy(LPSTR dst, LPCSTR src) {
    if (!dst)
        return nullptr;
    if (!src)
        src = "";
    std::memmove(dst, src, std::strlen(src) + 1);
    return dst;
}

LPSTR lstrcat(LPSTR dst, LPCSTR src) {
    if (!dst)
        return nullptr;
    if (src)
        std::memmove(dst + std::strlen(dst), src, std::strlen(src) + 1);
    return dst;
}

namespace {

// Capitals of code page 1252, as the language driver maps them: a to z, the accented small
// letters 0xE0 to 0xFE (but the division sign 0xF7), and the four small letters whose capitals
// lie at 0x8A, 0x8C, 0x8E and 0x9F. 0xDF (sharp s) has no single capital.
unsigned char AnsiUpper(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A:
    case 0x9C:
    case 0x9E:
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

template <typename Map> int Compare(LPCSTR a, LPCSTR b, Map map) {
    auto pa = reinterpret_cast<const unsigned char*>(a ? a : "");
    auto pb = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++pa, ++pb) {
        unsigned char ca = map(*pa), cb = map(*pb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

} // namespace

// Both compare code by code (unsigned bytes); the language driver's collation, which
// interleaves capitals and small letters, is not reproduced.
int lstrcmp(LPCSTR a, LPCSTR b) {
    return Compare(a, b, [](unsigned char c) { return c; });
}

int lstrcmpi(LPCSTR a, LPCSTR b) {
    return Compare(a, b, AnsiUpper);
}

namespace {

constexpr size_t max_output = 1024; // wsprintf's limit, the terminating zero included
constexpr int max_field = 1024;     // wider fields are cut by max_output anyway

// The output buffer: characters beyond max_output - 1 are dropped.
class Output {
  public:
    explicit Output(char* buffer) : m_buffer(buffer) {}
    void Put(char c) {
        if (m_length < max_output - 1)
            m_buffer[m_length++] = c;
    }
    void Put(std::string_view text) {
        for (char c : text)
            Put(c);
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i)
            Put(c);
    }
    int Finish() {
        m_buffer[m_length] = 0;
        return static_cast<int>(m_length);
    }

  private:
    char* m_buffer;
    size_t m_length = 0;
};

// One "%[-][#][0][width][.precision][l]type" specification.
struct FormatSpec {
    bool left = false;      // '-': pad on the right
    bool alternate = false; // '#': 0x or 0X before hexadecimal numbers
    bool zero = false;      // '0': pad numbers with zeros
    bool is_long = false;   // 'l': the argument is a 32-bit LONG or DWORD
    int width = 0;
    int precision = -1; // -1: none
    char type = 0;
};

int ParseCount(const char*& format) {
    int count = 0;
    for (; *format >= '0' && *format <= '9'; ++format)
        count = count < max_field ? count * 10 + (*format - '0') : max_field;
    return count;
}

// Reads a specification after its '%'; returns the character after it.
const char* ParseSpec(const char* format, FormatSpec& spec) {
    for (;; ++format) {
        if (*format == '-')
            spec.left = true;
        else if (*format == '#')
            spec.alternate = true;
        else if (*format == '0')
            spec.zero = true;
        else
            break;
    }
    spec.width = ParseCount(format);
    if (*format == '.') {
        ++format;
        spec.precision = ParseCount(format);
    }
    if (*format == 'l') {
        spec.is_long = true;
        ++format;
    }
    spec.type = *format;
    return *format ? format + 1 : format;
}

void PutField(Output& out, const FormatSpec& spec, std::string_view prefix, int zeros,
              std::string_view body) {
    int length = static_cast<int>(prefix.size() + body.size()) + zeros;
    int padding = spec.width > length ? spec.width - length : 0;
    if (!spec.left && !spec.zero)
        out.Repeat(' ', padding);
    out.Put(prefix);
    if (!spec.left && spec.zero)
        out.Repeat('0', padding);
    out.Repeat('0', zeros);
    out.Put(body);
    if (spec.left)
        out.Repeat(' ', padding);
}

// Without 'l' an argument is the platform's 16-bit int or UINT: only its low 16 bits count.
void PutNumber(Output& out, const FormatSpec& spec, va_list& args) {
    bool is_signed = spec.type == 'd' || spec.type == 'i';
    bool negative = false;
    uint32_t magnitude;
    if (is_signed) {
        int32_t value = va_arg(args, int32_t);
        if (!spec.is_long)
            value = static_cast<int16_t>(value);
        negative = value < 0;
        magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    } else {
        magnitude = va_arg(args, uint32_t);
        if (!spec.is_long)
            magnitude = static_cast<uint16_t>(magnitude);
    }
    unsigned base = (spec.type == 'x' || spec.type == 'X') ? 16 : 10;
    const char* digits = spec.type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    char text[16];
    int length = 0;
    do {
        text[sizeof text - 1 - length++] = digits[magnitude % base];
        magnitude /= base;
    } while (magnitude);
    std::string_view body(text + sizeof text - length, static_cast<size_t>(length));
    std::string_view prefix = negative ? "-" : "";
    if (base == 16 && spec.alternate && body != "0")
        prefix = spec.type == 'X' ? "0X" : "0x";
    int zeros = spec.precision > length ? spec.precision - length : 0;
    PutField(out, spec, prefix, zeros, body);
}

void PutText(Output& out, const FormatSpec& spec, LPCSTR text) {
    if (!text)
        text = "(null)";
    size_t length = spec.precision >= 0 ? strnlen(text, static_cast<size_t>(spec.precision))
                                        : std::strlen(text);
    FormatSpec padded = spec;
    padded.zero = false; // '0' pads numbers only
    PutField(out, padded, "", 0, std::string_view(text, length));
}

} // namespace

// Windows 3.x wsprintf: %d %i %u %x %X %s %c, each with an optional 'l'; the flags '-', '#'
// and '0', a width, and a precision (the most characters of a %s, the fewest digits of a
// number). No floating point and no '*'. Any other character after '%' is copied ("%%" gives
// "%"). At most 1024 bytes are written, the terminating zero included.
int wvsprintf(LPSTR buffer, LPCSTR format, va_list args) {
    if (!buffer)
        return 0;
    Output out(buffer);
    va_list list;
    va_copy(list, args);
    while (format && *format) {
        if (*format != '%') {
            out.Put(*format++);
            continue;
        }
        FormatSpec spec;
        format = ParseSpec(format + 1, spec);
        switch (spec.type) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
            PutNumber(out, spec, list);
            break;
        case 's':
            PutText(out, spec, va_arg(list, LPCSTR));
            break;
        case 'c': {
            char c = static_cast<char>(va_arg(list, int));
            FormatSpec padded = spec;
            padded.zero = false;
            PutField(out, padded, "", 0, c ? std::string_view(&c, 1) : std::string_view());
            break;
        }
        case 0:
            break;
        default:
            out.Put(spec.type);
        }
    }
    va_end(list);
    return out.Finish();
}

int wsprintf(LPSTR buffer, LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    int length = wvsprintf(buffer, format, args);
    va_end(args);
    return length;
}
