// A script host for generation scripts: an active room of 10 x 8 cells of 30 pixels with its drawing,
// the sprite caches that generated images go into, a screen to draw in, and items whose drawing tree
// is a container that runs one command.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "host_fixture.h"
#include "imaging/scene/room_gr_representation.h"

namespace test {

class GenerationHostTest : public HostTest {
public:
    static constexpr int kCell = 30;

protected:
    void SetUp() override {
        HostTest::SetUp();
        g_SpriteCache = &sprites;
        g_SpriteSetCache = &sets;
        graphics.SetGraphics(&context);
        MakeRoom();
        g_ActRoom->InitGrRepres(kCell, kCell);
    }
    void TearDown() override {
        HostTest::TearDown();  // the room goes first: its trees hold cached images
        ReleaseRoomDrawSprites();
        sprites.Clear();
        sets.Clear();
        g_SpriteCache = nullptr;
        g_SpriteSetCache = nullptr;
    }

    // A plain item with random seed 77 whose shape is the given cells of a w x h box.
    static std::unique_ptr<CRoomObject> NewItem(int w, int h, std::initializer_list<std::pair<int, int>> cells) {
        auto item = std::make_unique<CRoomObject>(g_ActRoom.get());
        item->SetType(rot_item);
        item->SetWeight(ow_normal);
        item->CreateShape(w, h);
        for (const auto& [x, y] : cells)
            item->GetShape()->SetField(x, y);
        item->randSeed = 77;
        return item;
    }
    // Puts the item into the room at (x, y), known to scripts by its name when it has one, and gives it
    // a tree whose container runs `command`.
    CRoomObject* PlaceDressed(std::unique_ptr<CRoomObject> item, int x, int y, const std::string& command) {
        CRoomObject* o = item.get();
        g_ActRoom->AddObject(std::move(item));
        g_ActRoom->PlaceObjectXY(o, x, y);
        if (!o->name.empty())
            g_ScriptHost->SetGlobalNumber(o->name, o->GetId());
        auto root = std::make_unique<CGrElContainer>();
        root->SetAutoBuilt(false);
        root->AddConstrCmd(command);
        o->GetGrRepres()->AddElement(root.release(), "");
        o->GetGrRepres()->Rebuild();
        return o;
    }

    CSpriteCache sprites;
    CSpriteSetCache sets;
    Sexy::MemoryImage screen{10 * kCell, 8 * kCell};
    Sexy::Graphics context{&screen};
    CGraphics graphics{nullptr};
};

}  // namespace test
