#include "engine/render/Fonts.h"

#include <SDL_ttf.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/Log.h"

namespace eng {
namespace {

std::map<std::tuple<int, int, int>, TTF_Font*>& fonts() {
    static std::map<std::tuple<int, int, int>, TTF_Font*> f;
    return f;
}

const char* fileOf(FontFace face) {
    return face == FontFace::Black ? BM_FONT_DIR "/LeagueSpartan-Black.otf"
                                   : BM_FONT_DIR "/LeagueSpartan-Bold.otf";
}

/// A face's file, read once. The font library reads a face in many small pieces while
/// it lays out glyphs; from a file each piece cost a seek and a read (tens of thousands
/// of calls by the first frame), from memory they cost nothing.
const std::string& bytesOf(FontFace face) {
    static std::string bytes[2];
    std::string& b = bytes[face == FontFace::Black ? 1 : 0];
    if (b.empty()) {
        std::ifstream in(fileOf(face), std::ios::binary);
        b.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return b;
}

TTF_Font* openFace(FontFace face, int px) {
    const std::string& b = bytesOf(face);
    if (b.empty()) return TTF_OpenFont(fileOf(face), px);  // reports the file's own error
    return TTF_OpenFontRW(SDL_RWFromConstMem(b.data(), int(b.size())), 1, px);
}

/// Fitting a text to its box measures it at many sizes. Opening a font costs most of a
/// millisecond, so measuring sets one font of each face to each size in turn instead.
struct Measurer {
    TTF_Font* font = nullptr;
    int px = 0;
};

Measurer& measurer(FontFace face) {
    static Measurer m[2];
    return m[face == FontFace::Black ? 1 : 0];
}

}  // namespace

TTF_Font* Fonts::get(FontFace face, int px, int outline) {
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(int(face), px, outline);
    auto& f = fonts();
    if (auto it = f.find(key); it != f.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("cannot start the font library: {}", TTF_GetError());
        return f[key] = nullptr;
    }
    TTF_Font* font = openFace(face, px);
    if (!font) {
        static bool told = false;
        if (!told) log::error("cannot open font {}: {}", fileOf(face), TTF_GetError());
        told = true;
    } else if (outline > 0) {
        TTF_SetFontOutline(font, outline);
    }
    return f[key] = font;
}

glm::vec2 Fonts::measure(FontFace face, int px, std::string_view text, int wrapPx) {
    px = std::clamp(px, 1, 512);
    Measurer& m = measurer(face);
    if (!m.font && get(face, px)) {  // the library has started and the file opens
        m.font = openFace(face, px);
        m.px = px;
    } else if (m.font && m.px != px && TTF_SetFontSize(m.font, px) == 0) {
        m.px = px;
    }
    TTF_Font* font = m.font && m.px == px ? m.font : get(face, px);
    if (!font) return glm::vec2(0);
    glm::vec2 size(0);
    int lineH = TTF_FontLineSkip(font);
    std::string line;
    auto addLine = [&](const std::string& l) {
        if (wrapPx <= 0) {
            int w = 0, h = 0;
            if (!l.empty()) TTF_SizeUTF8(font, l.c_str(), &w, &h);
            size.x = std::max(size.x, float(w));
            size.y += float(lineH);
            return;
        }
        // Greedy word wrap, as the wrapped renderer does.
        std::string cur;
        size_t i = 0;
        do {
            size_t sp = l.find(' ', i);
            std::string word = l.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string trial = cur.empty() ? word : cur + " " + word;
            int w = 0, h = 0;
            TTF_SizeUTF8(font, trial.c_str(), &w, &h);
            if (w > wrapPx && !cur.empty()) {
                int cw = 0;
                TTF_SizeUTF8(font, cur.c_str(), &cw, &h);
                size.x = std::max(size.x, float(cw));
                size.y += float(lineH);
                cur = word;
            } else {
                cur = trial;
            }
            i = sp == std::string::npos ? l.size() + 1 : sp + 1;
        } while (i <= l.size());
        int w = 0, h = 0;
        if (!cur.empty()) TTF_SizeUTF8(font, cur.c_str(), &w, &h);
        size.x = std::max(size.x, float(w));
        size.y += float(lineH);
    };
    size_t start = 0;
    for (;;) {
        size_t nl = text.find('\n', start);
        addLine(std::string(
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start)));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return size;
}

void Fonts::closeAll() {
    for (auto& [k, f] : fonts())
        if (f) TTF_CloseFont(f);
    fonts().clear();
    for (FontFace face : {FontFace::Bold, FontFace::Black}) {
        Measurer& m = measurer(face);
        if (m.font) TTF_CloseFont(m.font);
        m = {};
    }
}

}  // namespace eng
