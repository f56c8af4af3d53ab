// The pictures kept between runs: a kept picture comes back pixel for pixel, and only
// while the picture file, its size and the size asked for are what they were.
#include "engine/render/PictureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bm-picture-cache-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        source_ = (dir_ / "leaf.svg").string();
        std::ofstream(source_) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 4'/>";
        cache_.open(dir_ / "cache");
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// A 5 x 3 picture whose every pixel differs.
    static SDL_Surface* picture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                reinterpret_cast<uint32_t*>(static_cast<char*>(s->pixels) + y * s->pitch)[x] =
                    0x80000000u | uint32_t(y * 5 + x) * 0x010203u;
        return s;
    }
    static bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
        if (a->w != b->w || a->h != b->h) return false;
        for (int y = 0; y < a->h; ++y)
            if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                            static_cast<const char*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
                return false;
        return true;
    }
    /// Whether the cache gives `made` back, pixel for pixel.
    bool givesBack(const SDL_Surface* made) const {
        SDL_Surface* back = cache_.load(source_, made->w, made->h);
        const bool same = back && samePixels(made, back);
        if (back) SDL_FreeSurface(back);
        return same;
    }
    size_t entries() const {
        size_t n = 0;
        for (const auto& e : fs::directory_iterator(dir_ / "cache"))
            n += e.path().extension() == ".px";
        return n;
    }

    fs::path dir_;
    std::string source_;
    eng::PictureCache cache_;
};

TEST_F(PictureCacheTest, AKeptPictureComesBackOnlyWhileItsFileAndSizeAreUnchanged) {
    SDL_Surface* made = picture();
    EXPECT_EQ(cache_.load(source_, 5, 3), nullptr);
    cache_.store(source_, 5, 3, made);
    EXPECT_TRUE(givesBack(made));

    EXPECT_EQ(cache_.load(source_, 6, 3), nullptr) << "another size is another picture";
    EXPECT_EQ(cache_.load((dir_ / "other.svg").string(), 5, 3), nullptr);

    // The artist saves the picture again: the old pixels no longer count.
    std::ofstream(source_, std::ios::app) << "\n";
    EXPECT_EQ(cache_.load(source_, 5, 3), nullptr);
    SDL_FreeSurface(made);
}

TEST_F(PictureCacheTest, ADamagedEntryCountsAsAbsentAndTheNextStoreMendsIt) {
    SDL_Surface* made = picture();
    cache_.store(source_, 5, 3, made);
    fs::path entry;
    for (const auto& e : fs::directory_iterator(dir_ / "cache"))
        entry = e.path();
    for (uintmax_t keep : {fs::file_size(entry) - 1, uintmax_t(7)}) {  // cut short; no header left
        fs::resize_file(entry, keep);
        EXPECT_EQ(cache_.load(source_, 5, 3), nullptr);
    }
    cache_.store(source_, 5, 3, made);
    EXPECT_TRUE(givesBack(made));
    SDL_FreeSurface(made);
}

TEST_F(PictureCacheTest, OpeningDropsTheOldestBeyondTheAllowanceAndWritesCutShort) {
    // Pictures 100 to 400 pixels wide and 100 high: w x 40,000 bytes each; the widest
    // was used last.
    for (int w = 1; w <= 4; ++w) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w * 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        cache_.store(source_, w * 100, 100, s);
        SDL_FreeSurface(s);
    }
    const auto base = fs::file_time_type::clock::now() - std::chrono::hours(10);
    for (const auto& e : fs::directory_iterator(dir_ / "cache"))
        fs::last_write_time(e.path(), base + std::chrono::hours(fs::file_size(e.path()) / 40'000));
    std::ofstream(dir_ / "cache" / "0123.px.9.1.part") << "half";
    ASSERT_EQ(entries(), 4u);

    // 400,000 bytes kept against an allowance of 380,000: the oldest go until at most
    // three quarters of it are left (the two narrowest), and the newer two stay.
    eng::PictureCache reopened;
    reopened.open(dir_ / "cache", 380'000);
    EXPECT_EQ(entries(), 2u);
    EXPECT_FALSE(fs::exists(dir_ / "cache" / "0123.px.9.1.part"));
    EXPECT_EQ(reopened.load(source_, 100, 100), nullptr);
    EXPECT_EQ(reopened.load(source_, 200, 100), nullptr);
    SDL_Surface* newest = reopened.load(source_, 400, 100);
    EXPECT_NE(newest, nullptr);
    SDL_FreeSurface(newest);
}

}  // namespace
