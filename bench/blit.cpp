// Our software blits beside pixman's and SDL's on the same work: a 1024x768 opaque screen, and
// sprites made of soft discs (clear surroundings, opaque cores, translucent rims), or a source that
// is translucent everywhere. Every library gets the same pixels, converted to its own format once,
// outside the timing. SDL's surfaces cannot turn an image and stretch only to the nearest pixel,
// so its filtered scaled and turned draws go through its software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "framework/graphics.h"
#include "framework/image.h"

#if QP2_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace {

constexpr int kScreenW = 1024;
constexpr int kScreenH = 768;
// The top byte, alpha, is 255, so the premultiplying in PixmanImage leaves this colour as it is
// and all libraries start from the same background.
constexpr uint32_t kScreenColour = 0xFF305070;
// Red stays whole while green, blue and alpha are all reduced, so a tinted draw has to scale the
// colour channels separately as well as fade the sprite.
const Sexy::Color kTint(255, 200, 100, 200);
constexpr float kAngle = 0.5f;
// A 640x480 sprite becomes 960x720; turned by kAngle it spans about 1188x1092, so its corners fall
// off the screen and the turned draws include clipping.
constexpr float kRotatedScale = 1.5f;

// 64-pixel tiles, each a disc with an opaque core and a rim fading to clear.
Sexy::MemoryImage Discs(int w, int h) {
    Sexy::MemoryImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The centre lies between pixels 31 and 32 of the tile, which keeps the disc
            // symmetric.
            const float dx = float(x % 64) - 31.5f, dy = float(y % 64) - 31.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels up to 22 from the centre are opaque and those from 30 outwards are clear. At
            // a distance of 26 the coverage is 0.5, which the next line rounds to an alpha of 128.
            const float coverage = std::clamp((30.0f - d) / 8.0f, 0.0f, 1.0f);
            const uint32_t a = uint32_t(coverage * 255.0f + 0.5f);
            // The colour is straight, not multiplied by alpha, so even clear pixels carry a
            // colour. The shifts bind looser than the sums inside each cast and tighter than the
            // ORs.
            image.GetBits()[y * w + x] = a << 24 | uint32_t(x * 3 & 255) << 16 | uint32_t(y * 5 & 255) << 8 | 0x40;
        }
    return image;
}

// Alpha between 40 and 215 on every pixel: no run can be skipped or copied.
Sexy::MemoryImage Translucent(int w, int h) {
    Sexy::MemoryImage image(w, h);
    // The alpha is 40 plus a remainder of 0 to 175. Stepping by 7 along a row makes neighbouring
    // pixels differ, so there are no runs of equal alpha either.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.GetBits()[y * w + x] =
                uint32_t(40 + (x * 7 + y * 13) % 176) << 24 | uint32_t(x & 255) << 16 | uint32_t(y & 255) << 8 | 0x80;
    return image;
}

// Each benchmark takes a fresh screen before its loop. It is not cleared between iterations, so
// later draws blend over the result of earlier ones.
Sexy::MemoryImage Screen() {
    Sexy::MemoryImage screen(kScreenW, kScreenH);
    std::fill_n(screen.GetBits(), kScreenW * kScreenH, kScreenColour);
    return screen;
}

// Shared by our turned draw and pixman's, so both use the same 2x2 part; SDL is given the same
// scale and angle as plain numbers instead.
Sexy::Matrix3 RotatedMatrix() {
    Sexy::Matrix3 m;
    m.Scale(kRotatedScale, kRotatedScale);
    m.RotateRad(kAngle);
    return m;
}

void Pixels(benchmark::State& state) {
    // Every iteration counts as 786,432 pixels, the whole screen, even where a sprite is clear or
    // does not reach. The rates therefore compare between libraries for the same draw, but are not
    // a cost per pixel touched.
    state.SetItemsProcessed(int64_t(state.iterations()) * kScreenW * kScreenH);
}

// ---- ours ----

void OursBlend(benchmark::State& state, const Sexy::MemoryImage& sprite, const Sexy::Color& colour) {
    Sexy::MemoryImage screen = Screen();
    const Sexy::Rect all(0, 0, sprite.GetWidth(), sprite.GetHeight());
    for (auto _ : state) {
        screen.Blt(&sprite, 0, 0, all, colour, Sexy::kDrawModeNormal);
        // Makes the pixels count as used, so the compiler cannot drop the drawing as work without
        // a result.
        benchmark::DoNotOptimize(screen.GetBits());
    }
    Pixels(state);
}

void BM_Ours_PlainBlend(benchmark::State& state) {
    // The temporary sprite lives until the call returns, so the reference held by OursBlend stays
    // valid through the loop, and building it is not timed.
    OursBlend(state, Discs(kScreenW, kScreenH), Sexy::Color::White);
}
void BM_Ours_PlainBlendTranslucent(benchmark::State& state) {
    OursBlend(state, Translucent(kScreenW, kScreenH), Sexy::Color::White);
}
void BM_Ours_TintedBlend(benchmark::State& state) {
    OursBlend(state, Discs(kScreenW, kScreenH), kTint);
}

void BM_Ours_BilinearScaled(benchmark::State& state) {
    const Sexy::MemoryImage sprite = Discs(kScreenW / 2, kScreenH / 2);
    Sexy::MemoryImage screen = Screen();
    Sexy::Graphics g(&screen);
    Sexy::Matrix3 m;
    // Doubling the 512x384 sprite makes it cover the 1024x768 screen exactly.
    m.Scale(2, 2);
    for (auto _ : state) {
        // The position is (511.5, 383.5), the midpoint of columns 0 to 1023 and rows 0 to 767 when
        // pixels are counted by their centres. PixmanTransformed uses 512 and 384 because it
        // counts from pixel edges.
        g.DrawImageMatrix(&sprite, m, kScreenW / 2 - 0.5f, kScreenH / 2 - 0.5f);
        benchmark::DoNotOptimize(screen.GetBits());
    }
    Pixels(state);
}

void BM_Ours_Rotated(benchmark::State& state) {
    const Sexy::MemoryImage sprite = Discs(640, 480);
    Sexy::MemoryImage screen = Screen();
    Sexy::Graphics g(&screen);
    const Sexy::Matrix3 m = RotatedMatrix();
    for (auto _ : state) {
        g.DrawImageMatrix(&sprite, m, kScreenW / 2 - 0.5f, kScreenH / 2 - 0.5f);
        benchmark::DoNotOptimize(screen.GetBits());
    }
    Pixels(state);
}

BENCHMARK(BM_Ours_PlainBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_PlainBlendTranslucent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_TintedBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_BilinearScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ours_Rotated)->Unit(benchmark::kMillisecond);

// ---- pixman (premultiplied pixels) ----
#if QP2_HAVE_PIXMAN

struct PixmanImage {
    // The pixman image draws straight from this storage and does not own it, so the vector must
    // not be resized while the image exists. The destructor releases the image before the vector
    // goes.
    std::vector<uint32_t> bits;
    pixman_image_t* image = nullptr;

    explicit PixmanImage(const Sexy::MemoryImage& from)
        : bits(from.GetBits(), from.GetBits() + from.GetWidth() * from.GetHeight()) {
        for (uint32_t& p : bits) {
            const uint32_t a = p >> 24;
            // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 gives 25727 /
            // 255 = 100. Alpha 255 leaves a channel unchanged and alpha 0 clears it.
            auto pre = [&](int shift) { return ((p >> shift & 255) * a + 127) / 255 << shift; };
            p = a << 24 | pre(16) | pre(8) | pre(0);
        }
        // The last argument is the row length in bytes; rows are packed, at four bytes a pixel.
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, from.GetWidth(), from.GetHeight(), bits.data(),
                                         from.GetWidth() * 4);
    }
    ~PixmanImage() { pixman_image_unref(image); }
};

void PixmanBlend(benchmark::State& state, const Sexy::MemoryImage& sprite, bool tinted) {
    PixmanImage src(sprite), screen(Screen());
    // A null mask makes the composite a plain blend of the source over the screen.
    pixman_image_t* mask = nullptr;
    if (tinted) {
        // A per-channel tint is a solid component-alpha mask, premultiplied.
        const auto channel = [](int c, int a) { return uint16_t((c * a / 255) * 257); };
        // Multiplying by 257 widens 8 bits to pixman's 16, taking 255 to 65535. Green is 200 * 200
        // / 255 = 156, then 40092; alpha is 200 * 257 = 51400.
        const pixman_color_t colour{channel(kTint.mRed, kTint.mAlpha), channel(kTint.mGreen, kTint.mAlpha),
                                    channel(kTint.mBlue, kTint.mAlpha), uint16_t(kTint.mAlpha * 257)};
        mask = pixman_image_create_solid_fill(&colour);
        // Without this pixman would use only the mask's alpha, fading all channels alike and
        // losing the tint.
        pixman_image_set_component_alpha(mask, 1);
    }
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, mask, screen.image, 0, 0, 0, 0, 0, 0, kScreenW, kScreenH);
        benchmark::DoNotOptimize(screen.bits.data());
    }
    if (mask)
        pixman_image_unref(mask);
    Pixels(state);
}

void BM_Pixman_PlainBlend(benchmark::State& state) {
    PixmanBlend(state, Discs(kScreenW, kScreenH), false);
}
void BM_Pixman_PlainBlendTranslucent(benchmark::State& state) {
    PixmanBlend(state, Translucent(kScreenW, kScreenH), false);
}
void BM_Pixman_TintedBlend(benchmark::State& state) {
    PixmanBlend(state, Discs(kScreenW, kScreenH), true);
}

// Draws `sprite` through the matrix about its centre, at the screen's centre, bilinear.
void PixmanTransformed(benchmark::State& state, const Sexy::MemoryImage& sprite, const Sexy::Matrix3& m) {
    PixmanImage src(sprite), screen(Screen());
    // pixman maps destination to source: invert the 2x2 part and carry the centres.
    const double a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    // The determinant must not be zero. Doubling gives 4, so ia is 2 / 4 = 0.5: one step on the
    // screen is half a step in the sprite.
    const double det = a * d - b * c;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double cx = kScreenW / 2.0, cy = kScreenH / 2.0;
    const double sx = sprite.GetWidth() / 2.0, sy = sprite.GetHeight() / 2.0;
    pixman_transform_t t;
    t.matrix[0][0] = pixman_double_to_fixed(ia);
    t.matrix[0][1] = pixman_double_to_fixed(ib);
    // The offset is chosen so that the screen's centre lands on the sprite's centre. For the
    // doubled sprite it is 256 - 0.5 * 512 = 0.
    t.matrix[0][2] = pixman_double_to_fixed(sx - ia * cx - ib * cy);
    t.matrix[1][0] = pixman_double_to_fixed(ic);
    t.matrix[1][1] = pixman_double_to_fixed(id);
    t.matrix[1][2] = pixman_double_to_fixed(sy - ic * cx - id * cy);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    pixman_image_set_transform(src.image, &t);
    // pixman samples the nearest pixel unless told otherwise, which would not match our bilinear
    // draw.
    pixman_image_set_filter(src.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        // The composite covers the whole screen, whatever the sprite's outline; positions that map
        // outside the source read as clear and leave the screen as it was.
        pixman_image_composite32(PIXMAN_OP_OVER, src.image, nullptr, screen.image, 0, 0, 0, 0, 0, 0, kScreenW,
                                 kScreenH);
        benchmark::DoNotOptimize(screen.bits.data());
    }
    Pixels(state);
}

void BM_Pixman_BilinearScaled(benchmark::State& state) {
    Sexy::Matrix3 m;
    m.Scale(2, 2);
    PixmanTransformed(state, Discs(kScreenW / 2, kScreenH / 2), m);
}
void BM_Pixman_Rotated(benchmark::State& state) {
    PixmanTransformed(state, Discs(640, 480), RotatedMatrix());
}

// These registrations sit inside the guard, so a build without pixman still runs the other
// benchmarks.
BENCHMARK(BM_Pixman_PlainBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pixman_PlainBlendTranslucent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pixman_TintedBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pixman_BilinearScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pixman_Rotated)->Unit(benchmark::kMillisecond);

#endif

// ---- SDL surfaces (straight alpha, ARGB8888) ----

struct SdlSurface {
    SDL_Surface* surface = nullptr;
    explicit SdlSurface(const Sexy::MemoryImage& from) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, from.GetWidth(), from.GetHeight(), 32, SDL_PIXELFORMAT_ARGB8888);
        // SDL chooses the pitch, in bytes, and may pad rows, so each row is copied to its own
        // start. The surface owns its pixels, and alpha stays straight as SDL's blending expects.
        for (int y = 0; y < from.GetHeight(); ++y)
            std::copy_n(from.GetBits() + y * from.GetWidth(), from.GetWidth(),
                        reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch));
    }
    ~SdlSurface() { SDL_FreeSurface(surface); }
};

void SdlBlend(benchmark::State& state, const Sexy::MemoryImage& sprite, bool tinted) {
    SdlSurface src(sprite), screen(Screen());
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    if (tinted) {
        // SDL multiplies colour and alpha by separate factors, so the tint goes in unmultiplied,
        // unlike the pixman mask.
        SDL_SetSurfaceColorMod(src.surface, Uint8(kTint.mRed), Uint8(kTint.mGreen), Uint8(kTint.mBlue));
        SDL_SetSurfaceAlphaMod(src.surface, Uint8(kTint.mAlpha));
    }
    for (auto _ : state) {
        SDL_BlitSurface(src.surface, nullptr, screen.surface, nullptr);
        benchmark::DoNotOptimize(screen.surface->pixels);
    }
    Pixels(state);
}

void BM_Sdl_PlainBlend(benchmark::State& state) {
    SdlBlend(state, Discs(kScreenW, kScreenH), false);
}
void BM_Sdl_PlainBlendTranslucent(benchmark::State& state) {
    SdlBlend(state, Translucent(kScreenW, kScreenH), false);
}
void BM_Sdl_TintedBlend(benchmark::State& state) {
    SdlBlend(state, Discs(kScreenW, kScreenH), true);
}

// SDL's surface stretch samples the nearest pixel; it has no filtered form.
void BM_Sdl_ScaledNearest(benchmark::State& state) {
    SdlSurface src(Discs(kScreenW / 2, kScreenH / 2)), screen(Screen());
    SDL_SetSurfaceBlendMode(src.surface, SDL_BLENDMODE_BLEND);
    // SDL may write the clipped rectangle back here, so it cannot be const; as it equals the
    // screen, it stays the same for each iteration.
    SDL_Rect dest{0, 0, kScreenW, kScreenH};
    for (auto _ : state) {
        SDL_BlitScaled(src.surface, nullptr, screen.surface, &dest);
        benchmark::DoNotOptimize(screen.surface->pixels);
    }
    Pixels(state);
}

// SDL's software renderer draws scaled and turned textures, filtered when asked to.
void SdlRendered(benchmark::State& state, const Sexy::MemoryImage& sprite, double scale, double angle) {
    SdlSurface src(sprite), screen(Screen());
    // The hint is read when a texture is created, so it must be set before the texture is made
    // below.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The renderer draws into the screen surface without owning it, so it has to be destroyed
    // before that surface is freed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(screen.surface);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, src.surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const int w = int(sprite.GetWidth() * scale), h = int(sprite.GetHeight() * scale);
    // Centres the unturned rectangle: 960x720 lands at (32, 24), and a doubled 512x384 sprite at
    // (0, 0).
    const SDL_Rect dest{(kScreenW - w) / 2, (kScreenH - h) / 2, w, h};
    for (auto _ : state) {
        // The null centre turns the sprite about the middle of dest, matching the turn about the
        // centre in the other libraries.
        SDL_RenderCopyEx(renderer, texture, nullptr, &dest, angle, nullptr, SDL_FLIP_NONE);
        benchmark::DoNotOptimize(screen.surface->pixels);
    }
    // The texture goes first, because destroying a renderer also frees its textures.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    Pixels(state);
}

void BM_Sdl_RendererScaled(benchmark::State& state) {
    SdlRendered(state, Discs(kScreenW / 2, kScreenH / 2), 2, 0);
}
void BM_Sdl_RendererRotated(benchmark::State& state) {
    // SDL takes degrees, so 0.5 radians becomes about 28.65.
    SdlRendered(state, Discs(640, 480), kRotatedScale, kAngle * 180 / M_PI);
}

BENCHMARK(BM_Sdl_PlainBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl_PlainBlendTranslucent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl_TintedBlend)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl_ScaledNearest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl_RendererScaled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sdl_RendererRotated)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
