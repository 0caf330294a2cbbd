// FontMapper.cpp: mapping face names and heights onto the font files the machine has.
#include "desktop/gdi/FontMapper.h"

#include "desktop/gdi/PcfHeader.h"
#include "desktop/kernel/Text.h"

#include <algorithm>
#include <array>
#include <climits>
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
constexpr int system_cell_height = 16;
// Height 0 asks for the face's default size; ours is the dialog font's 8 points at 96 dpi
// (-MulDiv(8, 96, 72)), a size every face has a strike for.
constexpr int default_character_height = 11;
// Larger heights are drawn at this one: every glyph is rendered when the font opens, and a VGA
// screen has no use for larger text. Also keeps -INT_MIN and other wild heights harmless.
constexpr long long MAX_PIXELS = 256;
// Weights from semibold up draw with the bold faces.
constexpr int bold_from_weight = 600;

// How far a bitmap strike may be from the requested size before the scalable font is drawn at
// the exact size instead: a pixel, or an eighth of the size for large sizes.
int Tolerance(int pixels) {
    return std::max(1, pixels / 8);
}

// The order of preference among strikes: nearer, then smaller, then first by path.
struct StrikeRank {
    int distance = 0;
    int size = 0;
    size_t order = 0;
    auto operator<=>(const StrikeRank&) const = default;
};

// A strike not yet read, with what is known of its size beforehand.
struct StrikeCandidate {
    const FontFile* file = nullptr;
    size_t order = 0; // by path
    int low = 0;      // bounds on its size
    int high = INT_MAX;
    // The best rank the strike can have: its size as near the target as its bounds allow.
    StrikeRank Best(int target) const {
        int size = std::clamp(target, low, high);
        return StrikeRank{std::abs(size - target), size, order};
    }
};

int SizeOf(const FreeTypeFace& face, FaceSize::Kind kind) {
    return kind == FaceSize::Kind::Cell ? face.Metrics().height : face.Em();
}

// Em sizes come from fonts.dir without reading a file; cells from the file's header, which
// costs a small part of reading it. Unknown sizes stay unbounded.
std::vector<StrikeCandidate> Candidates(const std::vector<FontFile>& files, FaceSize::Kind kind) {
    std::vector<StrikeCandidate> candidates;
    for (size_t order = 0; order < files.size(); ++order) {
        StrikeCandidate candidate{&files[order], order};
        if (kind == FaceSize::Kind::Em && files[order].listed_em > 0) {
            candidate.low = candidate.high = files[order].listed_em;
        } else if (kind == FaceSize::Kind::Cell) {
            if (std::optional<CellBounds> bounds = ReadPcfCellBounds(files[order].path)) {
                candidate.low = bounds->low;
                candidate.high = bounds->high;
            }
        }
        candidates.push_back(candidate);
    }
    return candidates;
}

} // namespace

LogicalFace ResolveFace(const FontRequest& request) {
    LogicalFace logical;
    logical.style = FontStyle{request.weight >= bold_from_weight, request.italic};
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
        logical.target = FaceSize{FaceSize::Kind::Cell, system_cell_height};
    else
        logical.target = FaceSize{FaceSize::Kind::Em, default_character_height};
    return logical;
}

FontMapper::FontMapper(FontFolders folders) : m_folders(std::move(folders)), m_catalog(m_folders) {}

std::shared_ptr<const FreeTypeFace> FontMapper::Map(const FontRequest& request,
                                                    StrikeSearch search) {
    LogicalFace logical = ResolveFace(request);
    if (std::shared_ptr<const FreeTypeFace> face = MapFamily(logical, search))
        return face;
    if (logical.family != FontFamily::Helvetica) {
        logical.family = FontFamily::Helvetica;
        if (std::shared_ptr<const FreeTypeFace> face = MapFamily(logical, search))
            return face;
    }
    throw std::runtime_error("no usable font file for \"" + request.face +
                             "\": " + m_folders.Explain());
}

std::shared_ptr<const FreeTypeFace> FontMapper::MapFamily(const LogicalFace& logical,
                                                          StrikeSearch search) {
    std::vector<FontFile> files = m_catalog.BitmapFiles(logical.family, logical.style);
    std::optional<StrikeChoice> searched;
    if (search == StrikeSearch::Bounded)
        searched = SearchStrikes(files, logical.target);
    StrikeChoice strike = searched ? *searched : ScanStrikes(files, logical.target);
    if (strike.face && strike.distance <= Tolerance(logical.target.pixels))
        return strike.face;
    if (std::shared_ptr<const FreeTypeFace> face = Scalable(logical))
        return face;
    return strike.face; // too far from the size, but better than no text
}

StrikeChoice FontMapper::ScanStrikes(const std::vector<FontFile>& files, FaceSize target) {
    StrikeChoice strike;
    for (const FontFile& file : files) {
        std::shared_ptr<const FreeTypeFace> face = Load(file, FaceSize{}, FaceSynthesis{});
        if (!face)
            continue;
        int size = SizeOf(*face, target.kind);
        int distance = std::abs(size - target.pixels);
        // On a tie the smaller strike wins: text that grows may no longer fit its control.
        bool smaller_on_tie = distance == strike.distance && size < strike.size;
        if (!strike.face || distance < strike.distance || smaller_on_tie)
            strike = StrikeChoice{face, size, distance};
    }
    return strike;
}

// Reads strikes in the order of the best rank each could have, and stops at the first that
// could not beat the best one read: ranks only get worse from there. Chooses as ScanStrikes
// does, as long as the bounds hold; a strike read outside its bounds ends the search.
std::optional<StrikeChoice> FontMapper::SearchStrikes(const std::vector<FontFile>& files,
                                                      FaceSize target) {
    std::vector<StrikeCandidate> candidates = Candidates(files, target.kind);
    std::sort(candidates.begin(), candidates.end(),
              [&](const StrikeCandidate& a, const StrikeCandidate& b) {
                  return a.Best(target.pixels) < b.Best(target.pixels);
              });
    StrikeChoice strike;
    StrikeRank rank;
    for (const StrikeCandidate& candidate : candidates) {
        if (strike.face && !(candidate.Best(target.pixels) < rank))
            break;
        std::shared_ptr<const FreeTypeFace> face =
            Load(*candidate.file, FaceSize{}, FaceSynthesis{});
        if (!face)
            continue;
        int size = SizeOf(*face, target.kind);
        if (size < candidate.low || size > candidate.high)
            return std::nullopt;
        StrikeRank read{std::abs(size - target.pixels), size, candidate.order};
        if (!strike.face || read < rank) {
            strike = StrikeChoice{face, size, read.distance};
            rank = read;
        }
    }
    return strike;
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
