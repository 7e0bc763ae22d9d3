// One room drawn from the sample game's art (build/game, made by the art generator) with the effects
// that representations keep alive themselves: a dangerous object's glow, a beam with its sparks, the
// big fish seen in a mirror and the dummy fading in over an object. The picture is written below
// build/frames/graphics/ for looking at it. Without the generated art the test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "app/board.h"
#include "draw_fixture.h"
#include "framework/graphics.h"
#include "framework/image.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "imaging/scene/room_gr_representation.h"
#include "representation_fixture.h"

namespace {

const std::filesystem::path kGame = std::filesystem::path(QP2_BUILD_DIR) / "game";
constexpr uint32_t kBackdrop = 0xFF102030u;

class RoomEffectsTest : public reprtest::RoomTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kGame / "Graphics/Objects/x30/mirror2x2a.png"))
            GTEST_SKIP() << "no generated art in " << kGame;
        gameDir = std::make_unique<test::ScopedWorkingDir>(kGame);
    }
    void TearDown() override { gameDir.reset(); }

    // The four layer passes of every placed object, as the room drawing makes them.
    void DrawRoom(Sexy::MemoryImage& screen, int time) {
        std::fill_n(screen.GetBits(), screen.GetWidth() * screen.GetHeight(), kBackdrop);
        Sexy::Graphics context(&screen);
        gfxtest::NoBoardView board;
        CGraphics graphics(&board);
        graphics.SetGraphics(&context);
        room->gameTime = time;
        for (int layer = -1; layer <= 2; ++layer)
            for (int i = 0; i < room->GetObjectsCount(); ++i)
                if (CRoomObject* object = room->GetObject(i); object && object->IsPlaced())
                    object->GetGrRepres()->Draw(true, layer, time);
    }
    // The pixels of a cell rectangle that differ from the backdrop.
    static int Lit(const Sexy::MemoryImage& screen, int x, int y, int w, int h) {
        int lit = 0;
        for (int py = y * 30; py < (y + h) * 30; ++py)
            for (int px = x * 30; px < (x + w) * 30; ++px)
                lit += gfxtest::PixelAt(screen, px, py) != kBackdrop;
        return lit;
    }

    std::unique_ptr<test::ScopedWorkingDir> gameDir;
};

TEST_F(RoomEffectsTest, GlowBeamSparksMirroredFishAndDummyFadeInOneRoom) {
    // The mirror as rooms author it: the glass, the picture the reflection is drawn into, the frame.
    CRoomObject* mirror = AddItem(ow_normal, 9, 2, 2, 2);
    auto mirrorRoot = std::make_unique<CGrElContainer>();
    for (const char* part : {"mirror2x2a", "mirror2x2-reflection", "mirror2x2b"}) {
        auto sprite = std::make_unique<CGrElSprite>(std::string("Graphics/Objects/x30/") + part + ".png", 30, 30);
        sprite->SetAutoBuilt(false);
        mirrorRoot->AddElement(sprite.release());
    }
    CImage* reflection = mirrorRoot->GetElement(1)->AsGrElSprite()->GetImage();
    ASSERT_NE(reflection, nullptr);
    mirror->GetGrRepres()->AddElement(mirrorRoot.release(), "");
    // The big fish four cells left of the mirror shows in it unshifted.
    CCritter* fish = AddCritter(ct_big_fish, 5, 2);
    fish->lookDir = dir_right;
    fish->GetGrRepres()->Rebuild();

    CRoomObject* danger = AddItem(ow_normal, 2, 7, 2, 1);
    danger->dangerous = true;
    danger->GetGrRepres()->Rebuild();
    ASSERT_NE(danger->GetGrRepres()->genSetInd, -1);

    CRoomObject* emitter = AddItem(ow_heavy, 2, 11, 1, 1);
    emitter->AddBeam(bt_normal, 0, 0, dir_right);
    emitter->GetBeam(0).al = emitter->GetBeam(0).prevl = 5;
    emitter->GetGrRepres()->Rebuild();

    CRoomObject* faded = AddItem(ow_floating, 13, 7, 3, 2);
    faded->GetGrRepres()->Rebuild();
    Sexy::MemoryImage screen(21 * 30, 16 * 30);
    DrawRoom(screen, 1000);
    const std::vector<uint32_t> plain(screen.GetBits(), screen.GetBits() + screen.GetWidth() * screen.GetHeight());
    faded->GetGrRepres()->FadeInDmy(70);

    DrawRoom(screen, 1035);
    gfxtest::SaveForViewing(screen, "room/effects");
    EXPECT_FALSE(g_ImageLoadFailed);

    // The glow reaches a cell beyond the dangerous object's own cells.
    EXPECT_GT(Lit(screen, 1, 7, 1, 1), 0);
    // Sparks fly at the beam's end, and the beam lights the cells it crosses.
    int sparks = 0;
    for (const SBeamSpark& spark : emitter->GetBeam(0).sparks)
        sparks += spark.endTime > 1035;
    EXPECT_GE(sparks, 6);  // three new of each kind, and back sparks of the first frame still flying
    EXPECT_GT(Lit(screen, 4, 11, 3, 1), 0);
    // The reflection holds the fish's mirror picture.
    int reflected = 0;
    for (int i = 0; i < reflection->GetWidth() * reflection->GetHeight(); ++i)
        reflected += reflection->GetBits()[i] >> 24 != 0;
    EXPECT_GT(reflected, 0);
    // Halfway through its fade the dummy is shown; once faded out again it is gone.
    ASSERT_NE(faded->GetGrRepres()->dmyOverlay, nullptr);
    DrawRoom(screen, 1070);
    gfxtest::SaveForViewing(screen, "room/effects-dummy-shown");
    int changedByDummy = 0;
    for (int py = 7 * 30; py < 9 * 30; ++py)
        for (int px = 13 * 30; px < 16 * 30; ++px)
            changedByDummy += gfxtest::PixelAt(screen, px, py) != plain[size_t(py * screen.GetWidth() + px)];
    EXPECT_GT(changedByDummy, 0);
    faded->GetGrRepres()->FadeOutDmy(35);
    DrawRoom(screen, 1106);
    EXPECT_EQ(faded->GetGrRepres()->dmyOverlay, nullptr);
    EXPECT_EQ(faded->GetGrRepres()->dmyBlinkInd, -1);
}

}  // namespace
