/*
 * Turns PNG or JPEG bytes into an Image and an Image back into PNG bytes through SDL surfaces.
 * Decoding reads straight from the caller's memory and converts whatever pixel format the picture
 * had to RGBA bytes. Encoding wraps the pixels in a surface and lets SDL_image write to a
 * StringSink, a stream whose storage is a local string. Both report failure by an empty optional
 * and release their SDL objects on each path.
 */
#include "engine/render/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {
namespace {
void initCodecs() {
    // Counted by SDL_image; the renderer's own init and quit stay balanced.
    static bool done = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)done;
}

/// An SDL stream that appends what is written to a string.
struct StringSink {
    // The sink keeps its state in the stream's two user pointers: data1 is the target string,
    // data2 the write position stored as an integer.
    static Sint64 size(SDL_RWops* rw) { return Sint64(out(rw).size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        auto& pos = rw->hidden.unknown.data2;
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? Sint64(reinterpret_cast<intptr_t>(pos))
                                              : Sint64(out(rw).size());
        // With 10 bytes written, offset -4 from the end gives 6. A negative result is refused and
        // leaves the position alone; one past the end is accepted, and a later write fills the gap
        // with zero bytes.
        Sint64 at = base + offset;
        if (at < 0) return -1;
        pos = reinterpret_cast<void*>(intptr_t(at));
        return at;
    }
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t num) {
        auto& s = out(rw);
        size_t at = size_t(reinterpret_cast<intptr_t>(rw->hidden.unknown.data2));
        size_t n = size * num;
        // Grows only when the write passes the end, so a write after seeking back overwrites bytes
        // in place.
        if (s.size() < at + n) s.resize(at + n);
        std::memcpy(s.data() + at, data, n);
        rw->hidden.unknown.data2 = reinterpret_cast<void*>(intptr_t(at + n));
        return num;
    }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
    static std::string& out(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
};
}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    initCodecs();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 hands the stream to SDL_image, which closes it even when loading fails.
    SDL_Surface* raw = IMG_Load_RW(rw, 1);
    if (!raw) return std::nullopt;
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!surf) return std::nullopt;
    Image img;
    img.width = surf->w;
    img.height = surf->h;
    img.rgba.resize(size_t(surf->w) * size_t(surf->h));
    // Copied row by row because a surface's pitch may exceed width * 4, while Image keeps its rows
    // packed.
    for (int y = 0; y < surf->h; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * size_t(surf->w),
                    static_cast<uint8_t*>(surf->pixels) + y * surf->pitch, size_t(surf->w) * 4);
    SDL_FreeSurface(surf);
    return img;
}

std::optional<std::string> encodePng(const Image& image, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::string> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // The surface below trusts these dimensions: a 4 by 4 image must hold exactly 16 pixels, or
    // the encoder would read outside the vector.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height))
        return fail("no pixels to encode");
    initCodecs();
    // The surface borrows the image's pixels without copying them, so freeing it leaves the image
    // intact.
    SDL_Surface* surf =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return fail(SDL_GetError());
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(surf);
        return fail(SDL_GetError());
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &StringSink::size;
    rw->seek = &StringSink::seek;
    rw->read = &StringSink::read;
    rw->write = &StringSink::write;
    rw->close = &StringSink::close;
    rw->hidden.unknown.data1 = &out;
    rw->hidden.unknown.data2 = nullptr;
    // The 1 closes the stream through StringSink::close, which frees `rw`; the bytes stay in
    // `out`.
    int rc = IMG_SavePNG_RW(surf, rw, 1);
    SDL_FreeSurface(surf);
    if (rc != 0) return fail(IMG_GetError());
    return out;
}

}  // namespace eng
