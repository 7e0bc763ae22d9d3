// Generation scripts that dress an object with exact edge frames, beam frames, scattered sprites
// with their covers, a selection blend, or pieces of sprite-set compositions laid along the outline
// draw the same pixels as the same steps taken in the engine: every argument reaches the operation
// it is meant for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/graphics.h"
#include "framework/image.h"
#include "generation_fixture.h"
#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/generation_scripts.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/representation/el_builder.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "imaging/builder/img_builder.h"
#include "imaging/scene/room_gr_representation.h"
#include "room/model/selection.h"

namespace {

const char* kRecipe = R"(
function beginProcGen() end
function Dressed()
  local elems = CGrElBuilder_GetActElemBuilder()
  local b = CGrElBuilder_GetActImgBuilder()
  elems:SRand(99)
  b:AddSelBlend("left", 6, true)
  elems:NewSprite()
  b:CreateWorkingImage()
  b:ComposeEdgesExact("Graphics/t/x30/edges", "Graphics/t/x30/corners", 1, false, 255, 255, 255)
  b:ComposeEdgesBeamsExact("Graphics/t/x30/beam", false, true, 255, 200, 160)
  b:RegStringParam(0, "Graphics/t/x30/rocks")
  b:RegStringParam(1, "Graphics/t/x30/sand")
  b:RndSpritesToList(0.5)
  b:CoverListBottoms()
  b:AddSpritesListUpDown()
  b:CommitWorkingImage()
  elems:EndSprite()
end
function Composed()
  local elems = CGrElBuilder_GetActElemBuilder()
  local b = CGrElBuilder_GetActImgBuilder()
  elems:SRand(5)
  elems:NewSprite()
  b:CreateWorkingImage()
  b:AddSSetComp("Graphics/t/x30/stones", true)
  b:AddSSetComp("Graphics/t/x30/coral", false)
  b:ComposeEdges(true, false, true, true)
  b:CommitWorkingImage()
  elems:EndSprite()
end
)";

// Frames of one colour each, told apart by set and number.
void WriteFrames(const std::filesystem::path& folder, int count, int set, int w, int h) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        Sexy::MemoryImage frame(w, h);
        std::fill_n(frame.GetBits(), w * h, 0xFF000000u | uint32_t(i * 16) << 16 | uint32_t(set * 40) << 8 | 0x40u);
        std::string name = std::to_string(i);
        name = std::string(4 - name.size(), '0') + name + ".png";
        ASSERT_TRUE(Sexy::WritePng(frame, (folder / name).string()));
    }
}

// A composition folder: frames with a pattern (turns and scales show), and its description.
void WriteComposition(const std::filesystem::path& folder, int count, int set, const std::string& description) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        Sexy::MemoryImage frame(24, 18);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 24; ++x)
                frame.GetBits()[y * 24 + x] =
                    0xFF000000u | uint32_t(x * 10) << 16 | uint32_t(set * 40) << 8 | uint32_t(y * 8 + i * 40);
        std::string name = std::to_string(i);
        name = std::string(4 - name.size(), '0') + name + ".png";
        ASSERT_TRUE(Sexy::WritePng(frame, (folder / name).string()));
    }
    std::ofstream(folder / "description") << description;
}

class GenerationRecipeTest : public test::GenerationHostTest {
protected:
    void SetUp() override {
        GenerationHostTest::SetUp();
        const std::filesystem::path art = dir.path() / "Graphics/t/x30";
        WriteFrames(art / "edges", 15, 1, 30, 30);
        WriteFrames(art / "corners", 4, 2, 10, 10);
        WriteFrames(art / "beam", 5, 3, 30, 30);
        WriteFrames(art / "rocks", 2, 4, 60, 30);
        WriteFrames(art / "sand", 1, 5, 40, 20);
        // Two kinds of pieces for every side, shrinking, turning and wandering; one has a twin.
        WriteComposition(art / "stones", 3, 5, "2 1 1 1 1 0 0 30 25 8 10");
        WriteComposition(art / "stones_ns", 3, 6, "2 1 1 1 1 0 0 30 25 8 10");
        WriteComposition(art / "coral", 2, 2, "1 1 1 1 1 0 0 25 10 4 15");
        auto left = std::make_unique<CSelection>("left", CColor(255, 0, 0, 255));
        const SPosF corners[] = {SPosF(0, 0), SPosF(3, 0), SPosF(3, 8), SPosF(0, 8)};
        for (int i = 0; i < 4; ++i)
            left->AddPointTo(i, corners[i]);
        left->closed = true;
        g_ActRoom->AddSelection(std::move(left));
        g_ActRoom->UpdateSelectionBounds();
        Write("Scripts/Generations/dressed.lua", kRecipe);
        LoadGenerationScripts();
    }

    // An L of three cells at (2, 1) with two beams, whose tree runs `command`.
    CRoomObject* AddBlock(const std::string& command) {
        auto block = NewItem(2, 3, {{0, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}});
        block->AddBeam(bt_normal, 0, 0, dir_up);
        block->AddBeam(bt_normal, 1, 1, dir_right);
        return PlaceDressed(std::move(block), 2, 1, command);
    }
};

TEST_F(GenerationRecipeTest, ExactEdgesBeamsScatteredSpritesAndASelectionBlendDrawAsInTheEngine) {
    CRoomObject* dressed = AddBlock("Dressed()");
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    CGrElContainer& root = *dressed->GetGrRepres()->grElem->AsGrElContainer();
    ASSERT_EQ(root.GetElemsCount(), 1);
    CImage& scripted = *root.GetElement(0)->AsGrElSprite()->GetImage();

    CGrElContainer target;
    CGrElBuilder builder;
    builder.SetShapeFromObject(dressed, true, true);
    builder.SetTarget(&target);
    builder.SRand(99);
    CImgBuilder& b = builder.GetImgBuilder();
    b.AddSelBlend("left", 6, true);
    builder.NewSprite();
    b.CreateWorkingImage();
    b.ComposeEdgesExact("Graphics/t/x30/edges", "Graphics/t/x30/corners", 1, false, 255, 255, 255);
    b.ComposeEdgesBeamsExact("Graphics/t/x30/beam", false, true, 255, 200, 160);
    b.RegStringParam(0, "Graphics/t/x30/rocks");
    b.RegStringParam(1, "Graphics/t/x30/sand");
    b.RndSpritesToList(0.5f);
    b.CoverListBottoms();
    b.AddSpritesListUpDown();
    b.CommitWorkingImage();
    builder.EndSprite();
    ASSERT_EQ(target.GetElemsCount(), 1);
    CImage& engine = *target.GetElement(0)->AsGrElSprite()->GetImage();

    ASSERT_EQ(scripted.GetWidth(), engine.GetWidth());
    ASSERT_EQ(scripted.GetHeight(), engine.GetHeight());
    const int n = engine.GetWidth() * engine.GetHeight();
    EXPECT_TRUE(std::equal(engine.GetBits(), engine.GetBits() + n, scripted.GetBits()));
    // The frames show (mask 127: alpha 254) and along the selection's edge the blend fades them.
    const uint32_t* bits = engine.GetBits();
    EXPECT_GT(std::count_if(bits, bits + n, [](uint32_t p) { return p >> 24 == 254; }), 1000);
    EXPECT_GT(std::count_if(bits, bits + n, [](uint32_t p) { return p >> 24 > 0 && p >> 24 < 254; }), 100);
}

// The engine's side of a recipe: the same builder set-up as the element builder gives a script.
class EngineRecipe {
public:
    explicit EngineRecipe(CRoomObject* object) {
        builder.SetShapeFromObject(object, true, true);
        builder.SetTarget(&target);
    }
    CImage* Image() { return target.GetElemsCount() == 1 ? target.GetElement(0)->AsGrElSprite()->GetImage() : nullptr; }

    CGrElContainer target;
    CGrElBuilder builder;
};

bool SamePixels(const CImage& a, const CImage& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetBits(), a.GetBits() + a.GetWidth() * a.GetHeight(), b.GetBits());
}

TEST_F(GenerationRecipeTest, ComposedEdgesDrawAsInTheEngine) {
    CRoomObject* composed = AddBlock("Composed()");
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    CGrElContainer& root = *composed->GetGrRepres()->grElem->AsGrElContainer();
    ASSERT_EQ(root.GetElemsCount(), 1);
    const CImage& scripted = *root.GetElement(0)->AsGrElSprite()->GetImage();

    // The same steps, and the same with the scaling and turning flags the other way round.
    const auto compose = [&](bool scaling, bool rotate) {
        auto engine = std::make_unique<EngineRecipe>(composed);
        engine->builder.SRand(5);
        CImgBuilder& b = engine->builder.GetImgBuilder();
        engine->builder.NewSprite();
        b.CreateWorkingImage();
        b.AddSSetComp("Graphics/t/x30/stones", true);
        b.AddSSetComp("Graphics/t/x30/coral", false);
        b.ComposeEdges(scaling, rotate, true, true);
        b.CommitWorkingImage();
        engine->builder.EndSprite();
        return engine;
    };
    auto engine = compose(true, false);
    ASSERT_NE(engine->Image(), nullptr);
    EXPECT_NE(engine->Image(), &scripted);
    EXPECT_TRUE(SamePixels(scripted, *engine->Image()));
    // The engine's sprite would be found again by its name: it goes before the next run.
    engine.reset();
    sprites.PurgeGroup(sg_room);
    auto swapped = compose(false, true);
    ASSERT_NE(swapped->Image(), nullptr);
    EXPECT_FALSE(SamePixels(scripted, *swapped->Image())) << "the flags are told apart";

    // Pieces of both kinds were laid: their frames' green tells them apart.
    const uint32_t* bits = scripted.GetBits();
    const int n = scripted.GetWidth() * scripted.GetHeight();
    const auto laid = [&](int set) {
        return std::count_if(bits, bits + n,
                             [set](uint32_t p) { return p >> 24 != 0 && (p >> 8 & 255) == uint32_t(set * 40); });
    };
    EXPECT_GT(laid(5), 100);
    EXPECT_GT(laid(2), 40);
}

}  // namespace
