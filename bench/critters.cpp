// Drawing a room's worth of representations: 60 objects with their standard look and 7 built-in
// critters idling (their frame sets cross-fade), at 37-pixel cells (a scale of 1.233 from the
// 30-pixel art), all four layer passes. The critters' art is the sample game's when the working
// folder holds it (run from build/game); otherwise small frames are made in a temporary folder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/cell_view.h"
#include "graphics/critters/critter_kinds.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/scene/room_gr_representation.h"
#include "platform/temp_folder.h"
#include "room/active_room.h"
#include "room/model/critter.h"
#include "room/model/room.h"

namespace {

// The scene lays these out ten to a row, three cells apart, so 60 objects fill rows 0 to 15. A
// 61st would land on row 18, where the critters stand.
constexpr int kObjects = 60;
constexpr int kCell = 37;
constexpr ECritterType kKinds[] = {ct_small_fish, ct_big_fish, ct_seahorse, ct_sea_turtle,
                                   ct_small_crab, ct_big_crab, ct_snail};

// A plain function, since SetCellViewProvider is handed its name as a callback. It must report the
// same cell size that the room and the screen are built with.
SCellView RoomCells() {
    return SCellView{kCell, kCell, false};
}

void WriteArt(const std::string& path, int w, int h, uint32_t colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    Sexy::MemoryImage image(w, h);
    // Only the middle half of each row is coloured, the rest is fully transparent: at a width of
    // 60 the columns 16 to 44 get the colour.
    for (int i = 0; i < w * h; ++i)
        image.GetBits()[i] = (i % w > w / 4 && i % w < 3 * w / 4) ? colour : 0;
    Sexy::WritePng(image, path);
}

// The idle art of every critter, when the working folder has none.
void MakeStandInArt() {
    for (ECritterType type : kKinds) {
        // Every entry of kKinds must be known to FindCritterKind, because the result is
        // dereferenced at once.
        const SCritterKind& kind = *FindCritterKind(type);
        std::string body = kind.body;
        if (kind.sidedBody)
            body += "-l";
        // A kind without a sitting set yields an empty string here, which the loop condition below
        // skips.
        const std::string folders[] = {CritterPath(kind.folder, body, false),
                                       kind.sit ? CritterPath(kind.folder, kind.sit, false) : std::string()};
        // Names are padded to four digits, so frame 7 becomes 0007.png. The frame number also sets
        // the green byte: frame 35 gives 245, and from frame 37 on the product would spill into
        // red.
        for (const std::string& folder : folders)
            for (int f = 0; !folder.empty() && f < 36; ++f)
                WriteArt(folder + "/" + std::string(4 - std::to_string(f).size(), '0') + std::to_string(f) + ".png", 60,
                         30, 0xFF000000u | uint32_t(f * 7) << 8 | 0xC0);
        if (kind.face)
            WriteArt(CritterPath(kind.folder, kind.face, false) + "/0000.png", 60, 30, 0xFFFFFFFFu);
        WriteArt(CritterPath(kind.folder, kind.glow, false) + ".png", 60, 60, 0x80FFFF80u);
    }
}

// Member order matters: the context is built on the screen, so the screen comes first. The global
// caches point at members of this struct, so only one scene can be in use at a time.
struct Scene {
    Scene() : screen(30 * kCell, 20 * kCell), context(&screen), graphics(nullptr) {
        // The screen is opaque, as in play, where the room's background is drawn first.
        std::fill_n(screen.GetBits(), screen.GetWidth() * screen.GetHeight(), 0xFF1C4A6Eu);
        g_SpriteCache = &sprites;
        g_SpriteSetCache = &sets;
        SetCellViewProvider(RoomCells);
        graphics.SetGraphics(&context);
        // The check is relative to the working folder. When the art is missing, the whole process
        // moves to the temporary folder before any file is written, so relative art paths land
        // there, and it stays there afterwards.
        if (!std::filesystem::exists("Graphics/Critters/x30")) {
            artFolder = std::filesystem::path(platform::PrivateTempFolder()) / "bench-critters";
            std::filesystem::create_directories(artFolder);
            std::filesystem::current_path(artFolder);
            MakeStandInArt();
        }
        // The global owns the room; the member is a borrowed pointer that is valid until the
        // destructor resets the global.
        g_ActRoom = std::make_unique<CRoom>(30, 20, kCell, kCell);
        room = g_ActRoom.get();
        room->GetGrRepres()->dX = room->GetGrRepres()->dY = kCell;
        room->gameMode = true;
        for (int i = 0; i < kObjects; ++i) {
            auto item = std::make_unique<CRoomObject>(room);
            item->SetType(rot_item);
            item->SetWeight(i % 3 == 0 ? ow_heavy : ow_normal);
            item->dangerous = i % 10 == 0;
            item->CreateShape(2, 1 + i % 2);
            item->GetShape()->FillRect(0, 0, 2, 1 + i % 2);
            item->randSeed = i;
            // The raw pointer is taken before the move, since the room owns the object afterwards.
            // Object 37 is then placed at cell (21, 9).
            CRoomObject* placed = item.get();
            room->AddObject(std::move(item));
            room->PlaceObjectXY(placed, (i % 10) * 3, (i / 10) * 3);
            objects.push_back(placed);
        }
        int x = 0;
        for (ECritterType type : kKinds) {
            auto critter = std::make_unique<CCritter>(type, room);
            // The snail is tested first; the comparison then relies on the enum listing both crabs
            // after all the fish kinds, the seahorse and the turtle.
            critter->SetCritClass(type == ct_snail ? cc_snail : (type >= ct_small_crab ? cc_crab : cc_fish));
            critter->CreateShape(1, 1);
            critter->GetShape()->SetField(0, 0);
            CCritter* placed = critter.get();
            room->AddObject(std::move(critter));
            room->PlaceObjectXY(placed, 1 + x, 18);
            x += 4;
            objects.push_back(placed);
        }
        room->RebuildCritterList();
        for (CRoomObject* object : objects)
            object->GetGrRepres()->Rebuild();
    }
    // The borrowed pointers are dropped first, then the room is destroyed while the caches and the
    // cell view are still set. The globals are cleared last, before the members they point at go.
    ~Scene() {
        objects.clear();
        g_ActRoom.reset();
        SetCellViewProvider(nullptr);
        g_SpriteCache = nullptr;
        g_SpriteSetCache = nullptr;
    }

    void Draw(int time) {
        room->gameTime = time;
        // Layers form the outer loop, so every object finishes one layer before any starts the
        // next. Swapping the loops would change which parts overlap which.
        for (int layer = -1; layer <= 2; ++layer)
            for (CRoomObject* object : objects)
                object->GetGrRepres()->Draw(true, layer, time);
    }

    Sexy::MemoryImage screen;
    Sexy::Graphics context;
    CSpriteCache sprites;
    CSpriteSetCache sets;
    CGraphics graphics;
    CRoom* room = nullptr;
    std::vector<CRoomObject*> objects;
    std::filesystem::path artFolder;
};

void BM_DrawRoomRepresentations(benchmark::State& state) {
    // Building the scene stays outside the timed loop, so loading art and placing objects are not
    // measured.
    Scene scene;
    int time = 0;
    for (auto _ : state) {
        scene.Draw(time);
        time += 3;  // frame positions between whole frames: the sets blend
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawRoomRepresentations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
