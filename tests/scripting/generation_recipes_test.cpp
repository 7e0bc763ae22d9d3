// A generation script that dresses an object with exact edge frames, beam frames, scattered sprites
// with their covers and a selection blend draws the same pixels as the same steps taken in the
// engine: every argument reaches the operation it is meant for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

}  // namespace
