// FontMapper.cpp: mapping face names and heights onto the font files the machine has.
#include "desktop/gdi/FontMapper.h"

#include "desktop/Text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace desktop {

namespace {

struct FaceName {
    std::string_view name; // upper case
    FontFamily family;
};

constexpr std::array<FaceName, 8> FACE_NAMES = {{
    {"HELV", FontFamily::Helvetica},
    {"MS SANS SERIF", FontFamily::Helvetica},
    {"COURIER", FontFamily::Courier},
    {"COURIER NEW", FontFamily::Courier},
    {"FIXEDSYS", FontFamily::Courier},
    {"TERMINAL", FontFamily::Courier},
    {"TMS RMN", FontFamily::Times},
    {"TIMES NEW ROMAN", FontFamily::Times},
}};

// The VGA system font's cell height.
constexpr int SYSTEM_CELL_HEIGHT = 16;
// Height 0 asks for the face's default size; ours is the dialog font's 8 points at 96 dpi
// (-MulDiv(8, 96, 72)), a size every face has a strike for.
constexpr int DEFAULT_CHARACTER_HEIGHT = 11;
// Larger heights are drawn at this one: every glyph is rendered when the font opens, and a VGA
// screen has no use for larger text. Also keeps -INT_MIN and other wild heights harmless.
constexpr long long MAX_PIXELS = 256;
// Weights from semibold up draw with the bold faces.
constexpr int BOLD_FROM_WEIGHT = 600;

// How far a bitmap strike may be from the requested size before the scalable font is drawn at
// the exact size instead: a pixel, or an eighth of the size for large sizes.
int Tolerance(int pixels) {
    return std::max(1, pixels / 8);
}

struct StrikeChoice {
    std::shared_ptr<const FreeTypeFace> face;
    int size = 0;     // the strike's em or cell height, whichever the request gives
    int distance = 0; // pixels between that and the requested size
};

} // namespace

LogicalFace ResolveFace(const FontRequest& request) {
    LogicalFace logical;
    logical.style = FontStyle{request.weight >= BOLD_FROM_WEIGHT, request.italic};
    std::string name = UpperAscii(request.face);
    bool system = name == "SYSTEM";
    for (const FaceName& known : FACE_NAMES) {
        if (name == known.name)
            logical.family = known.family;
    }
    if (system)
        logical.style.bold = true;
    int pixels = static_cast<int>(std::min(std::llabs(request.height), MAX_PIXELS));
    if (request.height > 0)
        logical.target = FaceSize{FaceSize::Kind::Cell, pixels};
    else if (request.height < 0)
        logical.target = FaceSize{FaceSize::Kind::Em, pixels};
    else if (system)
        logical.target = FaceSize{FaceSize::Kind::Cell, SYSTEM_CELL_HEIGHT};
    else
        logical.target = FaceSize{FaceSize::Kind::Em, DEFAULT_CHARACTER_HEIGHT};
    return logical;
}

FontMapper::FontMapper(FontFolders folders) : m_folders(std::move(folders)), m_catalog(m_folders) {}

std::shared_ptr<const FreeTypeFace> FontMapper::Map(const FontRequest& request) {
    LogicalFace logical = ResolveFace(request);
    if (std::shared_ptr<const FreeTypeFace> face = MapFamily(logical))
        return face;
    if (logical.family != FontFamily::Helvetica) {
        logical.family = FontFamily::Helvetica;
        if (std::shared_ptr<const FreeTypeFace> face = MapFamily(logical))
            return face;
    }
    throw std::runtime_error("no usable font file for \"" + request.face +
                             "\": " + m_folders.Explain());
}

std::shared_ptr<const FreeTypeFace> FontMapper::MapFamily(const LogicalFace& logical) {
    StrikeChoice strike;
    for (const FontFile& file : m_catalog.BitmapFiles(logical.family, logical.style)) {
        std::shared_ptr<const FreeTypeFace> face = Load(file, FaceSize{}, FaceSynthesis{});
        if (!face)
            continue;
        int size =
            logical.target.kind == FaceSize::Kind::Cell ? face->Metrics().height : face->Em();
        int distance = std::abs(size - logical.target.pixels);
        // On a tie the smaller strike wins: text that grows may no longer fit its control.
        bool smaller_on_tie = distance == strike.distance && size < strike.size;
        if (!strike.face || distance < strike.distance || smaller_on_tie)
            strike = StrikeChoice{face, size, distance};
    }
    if (strike.face && strike.distance <= Tolerance(logical.target.pixels))
        return strike.face;
    if (std::shared_ptr<const FreeTypeFace> face = Scalable(logical))
        return face;
    return strike.face; // too far from the size, but better than no text
}

std::shared_ptr<const FreeTypeFace> FontMapper::Scalable(const LogicalFace& logical) {
    for (const FontFile& file : m_catalog.ScalableFiles(logical.family, logical.style)) {
        FaceSynthesis synthesis{logical.style.italic && !file.style.italic,
                                logical.style.bold && !file.style.bold};
        if (std::shared_ptr<const FreeTypeFace> face = Load(file, logical.target, synthesis))
            return face;
    }
    return nullptr;
}

std::shared_ptr<const FreeTypeFace> FontMapper::Load(const FontFile& file, FaceSize size,
                                                     FaceSynthesis synthesis) {
    FaceKey key{file.path.string(), size, synthesis};
    auto found = m_faces.find(key);
    if (found == m_faces.end())
        found = m_faces.emplace(key, FreeTypeFace::Load(m_library, file, size, synthesis)).first;
    return found->second;
}

} // namespace desktop
