#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <optional>

#include "engine/animation/AssetCache.h"
#include "engine/assets/AssetPath.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

/// Reads the length of a RIFF WAV file from its header, without decoding it. `d` holds at
/// least the file's first bytes; `fileSize` is the whole file's size.
bool wavInfo(const std::string& d, uint64_t fileSize, float& length, int& rate, int& channels,
             std::string& error) {
    auto* p = reinterpret_cast<const unsigned char*>(d.data());
    if (d.size() < 12 || std::memcmp(p, "RIFF", 4) || std::memcmp(p + 8, "WAVE", 4)) {
        error = "not a WAV file";
        return false;
    }
    uint32_t bytesPerSecond = 0, dataBytes = 0;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= d.size();) {
        uint32_t size = le32(p + at + 4);
        if (!std::memcmp(p + at, "fmt ", 4) && at + 8 + 16 <= d.size()) {
            channels = le16(p + at + 10);
            rate = int(le32(p + at + 12));
            bytesPerSecond = le32(p + at + 16);
        } else if (!std::memcmp(p + at, "data", 4)) {
            dataBytes = uint32_t(std::min<uint64_t>(size, fileSize - at - 8));
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!bytesPerSecond || !haveData) {
        error = "a WAV file without format or data";
        return false;
    }
    length = float(double(dataBytes) / bytesPerSecond);
    return true;
}

/// Reads the length of an Ogg Vorbis file: the last page's sample position over the rate.
bool oggInfo(const std::string& d, float& length, int& rate, int& channels, std::string& error) {
    auto* p = reinterpret_cast<const unsigned char*>(d.data());
    // The identification header follows the first page header: "\x01vorbis", version, channels, rate.
    size_t id = d.find("\x01vorbis");
    if (d.compare(0, 4, "OggS") != 0 || id == std::string::npos || id + 16 > d.size()) {
        error = "not an Ogg Vorbis file";
        return false;
    }
    channels = p[id + 11];
    rate = int(le32(p + id + 12));
    size_t last = d.rfind("OggS");
    if (last == std::string::npos || last + 14 > d.size() || rate <= 0) {
        error = "a broken Ogg file";
        return false;
    }
    uint64_t granule = 0;
    for (int i = 7; i >= 0; --i)
        granule = granule << 8 | p[last + 6 + i];
    length = float(double(granule) / rate);
    return true;
}

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

Mix_Music* AudioClip::music() const {
    int gen = Audio::deviceGeneration();
    if (gen == 0) return nullptr;
    if (musicDevice_ != gen) {
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(file_.string().c_str());
        musicDevice_ = gen;
        if (!music_) log::warn("audio: cannot open {}: {}", file_.string(), Mix_GetError());
    }
    return music_;
}

Mix_Chunk* AudioClip::chunk() const {
    int gen = Audio::deviceGeneration();
    if (gen == 0) return nullptr;  // no device is open
    if (chunkDevice_ != gen) {
        if (chunk_) Mix_FreeChunk(chunk_);
        chunk_ = Mix_LoadWAV(file_.string().c_str());
        // The mixer converts into a buffer sized for the worst case of its conversion
        // (several times the result when it resamples) and keeps it: give back the rest.
        if (chunk_ && chunk_->allocated && chunk_->abuf)
            if (void* fitted = SDL_realloc(chunk_->abuf, chunk_->alen))
                chunk_->abuf = static_cast<Uint8*>(fitted);
        chunkDevice_ = gen;
        chunkFailed_ = !chunk_;
        if (!chunk_) log::warn("audio: cannot decode {}: {}", file_.string(), Mix_GetError());
    }
    return chunk_;
}

std::shared_ptr<AudioClip> AudioClip::loadFile(const std::filesystem::path& file, std::string_view name,
                                               std::string& error) {
    // A WAV file's header says all that is wanted here: read its start, not the megabytes of
    // a piece of music (the whole file only when its header runs on past that start).
    constexpr size_t kHead = 64 * 1024;
    std::error_code ec;
    const uint64_t fileSize = std::filesystem::file_size(file, ec);
    std::optional<std::string> data;
    if (!ec && fileSize > kHead) {
        std::ifstream in(file, std::ios::binary);
        std::string head(kHead, '\0');
        if (in.read(head.data(), std::streamsize(kHead))) data = std::move(head);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::string(name);
    clip->file_ = file;
    bool ok = false;
    if (data && data->compare(0, 4, "OggS") != 0)
        ok = wavInfo(*data, fileSize, clip->length_, clip->rate_, clip->channels_, error);
    if (!ok) {
        data = readFile(file, error);
        if (!data) return nullptr;
        ok = data->compare(0, 4, "OggS") == 0
                 ? oggInfo(*data, clip->length_, clip->rate_, clip->channels_, error)
                 : wavInfo(*data, data->size(), clip->length_, clip->rate_, clip->channels_, error);
    }
    if (!ok) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::load(std::string_view path, std::string& error) {
    static AssetCache<AudioClip> cache;
    return cache.get(path, [&] { return loadFile(assetFile(path, ".wav"), path, error); });
}

}  // namespace eng
