// Generation scripts drawing object images through the builders, and room scripts changing what an
// object shows, seen in the drawn frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "data/string_utils.h"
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
#include "imaging/scene/script_debug_overlay.h"
#include "lua_utils/event_manager.h"
#include "menus/profile/profile.h"
#include "menus/profile/room_stats.h"
#include "room/model/selection.h"

namespace {

using test::GenerationHostTest;
constexpr int kCell = GenerationHostTest::kCell;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kGreen = 0xFF00FF00u;

// The rock's colour, seen through its alpha of 254 on black.
bool IsRock(uint32_t pixel) {
    const int r = int(pixel >> 16 & 255), g = int(pixel >> 8 & 255), b = int(pixel & 255);
    return std::abs(r - 200) <= 2 && std::abs(g - 90) <= 2 && std::abs(b - 40) <= 2;
}

// Paints the whole working image in one colour and keeps the shape's cells: a plain block.
const char* kRockScript = R"(
procgen_starts = 0
function beginProcGen() procgen_starts = procgen_starts + 1 end
function Rock(r, g, b)
  local elems = CGrElBuilder_GetActElemBuilder()
  local imgs = CGrElBuilder_GetActImgBuilder()
  kept_builder = imgs
  elems:NewSprite()
  local image = imgs:CreateWorkingImage()
  kept_image = image
  image:FillRect(0, 0, image:GetWidth(), image:GetHeight(), CColor(r, g, b, 255), 0)
  imgs:CutMaskByShape(127)
  imgs:CommitWorkingImage()
  elems:EndSprite()
end
function Weed(x, y)
  CGrElBuilder_GetActElemBuilder():AddSpriteSet("Graphics/x30/weed", x, y, 30, 60)
  Rock(200, 90, 40)
end
function Blended(name)
  CGrElBuilder_GetActImgBuilder():AddSelBlend(name, 4, true)
  Rock(10, 20, 30)
end
)";

// The steps of the built-in ice, as a generation script writes them.
const char* kIceScript = R"(
function Ice()
  local elems = CGrElBuilder_GetActElemBuilder()
  local b = CGrElBuilder_GetActImgBuilder()
  elems:SRand(4242)
  elems:NewSprite()
  b:CreateWorkingImage()
  b:SetTiling(7, 3, Enums.tb_tile)
  b:SetOffset(6, 3, 1.5, 1.5, 3, 3, 3, 3)
  b:SetFluffyness(3, 0.75, 15, 3, 15, 3, 15, 3)
  b:SetFluffynessDir(2, 12, 2)
  b:SetBevelingDists(3, 7.5, 3, 3, 3, 12, 3, 12)
  b:SetBevelingDistDir(1, 2, 4)
  b:CreateTile("Graphics/envir/x30/ice/ice-tile.png", false, 255, 240, 220)
  b:CutMaskByShape(127)
  b:CreatePerimeters()
  b:ExCoFlPerimeters(true)
  b:DistFlPerimeters()
  b:ExCoMask(127)
  b:CutMaskByFluffy(127)
  b:SetBevelingLight(1, 0, 0.2)
  b:SetBevelingToLight(-1, -1, -1)
  b:SetBevelingToFront(0, 0, -1)
  b:Bevel()
  b:CommitWorkingImage()
  elems:EndSprite()
end
)";

class GenerationTest : public test::GenerationHostTest {
protected:
    void SetUp() override {
        GenerationHostTest::SetUp();
        Write("Scripts/Generations/rock.lua", kRockScript);
        LoadGenerationScripts();
    }

    // A 2 x 2 block at (x, y) whose tree is a container running `command`; scripts know it by name.
    CRoomObject* AddBlock(const std::string& name, int x, int y, const std::string& command) {
        auto block = NewItem(2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
        block->name = name;
        return PlaceDressed(std::move(block), x, y, command);
    }
    // A sprite element that no command made.
    static CGrElement* NewAuthored() {
        auto sprite = std::make_unique<CGrElSprite>();
        sprite->SetAutoBuilt(false);
        return sprite.release();
    }
    static CGrElContainer& Root(CRoomObject* o) { return *o->GetGrRepres()->grElem->AsGrElContainer(); }
    static CGrElSprite* GeneratedSprite(CRoomObject* o) {
        CGrElement* child = Root(o).GetElemsCount() > 0 ? Root(o).GetElement(0) : nullptr;
        return child ? child->AsGrElSprite() : nullptr;
    }

    // The whole room drawn at game time t.
    void DrawFrame(int t) {
        std::fill_n(screen.GetBits(), screen.GetWidth() * screen.GetHeight(), kBlack);
        context = Sexy::Graphics(&screen);
        g_ActRoom->gameTime = t;
        g_ActRoom->GetGrRepres()->Draw(screen.GetWidth(), screen.GetHeight(), false, true);
    }
    uint32_t Pixel(int x, int y) const { return screen.GetBits()[y * screen.GetWidth() + x]; }
    // What the empty room shows: the water, at a point far from every object and grid line.
    uint32_t Water() const { return Pixel(275, 215); }
    void SaveFrame(const std::string& name) const {
        const std::filesystem::path folder = std::filesystem::path(QP2_BUILD_DIR) / "frames";
        std::filesystem::create_directories(folder);
        Sexy::WritePng(screen, (folder / (name + ".png")).string());
    }
};

TEST_F(GenerationTest, AGenerationScriptDrawsTheObjectsImageInTheShape) {
    CRoomObject* rock = AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    ASSERT_EQ(Root(rock).GetElemsCount(), 1);
    CGrElSprite* sprite = GeneratedSprite(rock);
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->GetSpriteName().starts_with("gen/x30/x30/1/")) << sprite->GetSpriteName();
    EXPECT_TRUE(sprite->GetSpriteName().ends_with("/77")) << sprite->GetSpriteName();
    CImage& image = *sprite->GetImage();
    ASSERT_EQ(image.GetWidth(), 4 * kCell);  // the shape with a cell of margin all round
    ASSERT_EQ(image.GetHeight(), 4 * kCell);
    const uint32_t* bits = image.GetBits();
    EXPECT_EQ(bits[5 * 120 + 5] >> 24, 0u);                 // the margin is cut away
    EXPECT_EQ(bits[60 * 120 + 60], 0xFEC85A28u);            // mask 127 keeps alpha 254
    EXPECT_EQ(bits[(4 * kCell - 1) * 120 + 60] >> 24, 0u);  // bottom margin
    EXPECT_EQ(Global("procgen_starts"), "1");

    DrawFrame(0);
    SaveFrame("generated_rock");
    EXPECT_TRUE(IsRock(Pixel(1 * kCell + 2, 1 * kCell + 2)));  // inside the object's cells
    EXPECT_EQ(Pixel(3 * kCell + 5, 1 * kCell + 5), Water());   // right of them
}

TEST_F(GenerationTest, RebuildsAndEqualObjectsReuseTheCachedImage) {
    CRoomObject* rock = AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    const CImage* image = GeneratedSprite(rock)->GetImage();
    const int cached = sprites.GetCount();
    rock->GetGrRepres()->Rebuild();
    EXPECT_EQ(Root(rock).GetElemsCount(), 1);
    EXPECT_EQ(GeneratedSprite(rock)->GetImage(), image);
    EXPECT_EQ(sprites.GetCount(), cached);
    EXPECT_EQ(Global("procgen_starts"), "2");

    CRoomObject* twin = AddBlock("twin", 5, 1, "Rock(200, 90, 40)");
    EXPECT_EQ(GeneratedSprite(twin)->GetImage(), image);
    CRoomObject* other = AddBlock("other", 5, 4, "Rock(200, 90, 41)");
    EXPECT_NE(GeneratedSprite(other)->GetImage(), image);
    EXPECT_NE(GeneratedSprite(other)->GetSpriteName(), GeneratedSprite(twin)->GetSpriteName());

    // Drawn again into an empty cache, as in another run, the scripts draw the same pixels.
    const std::vector<uint32_t> pixels(image->GetBits(), image->GetBits() + image->GetWidth() * image->GetHeight());
    while (g_ActRoom->GetObjectsCount() > 0)
        g_ActRoom->RemoveObject(g_ActRoom->GetObject(0));
    g_ActRoom->removedObjects.clear();
    sprites.PurgeGroup(1);
    ASSERT_EQ(sprites.GetCount(), 0);
    const CImage* redrawn = GeneratedSprite(AddBlock("again", 1, 1, "Rock(200, 90, 40)"))->GetImage();
    ASSERT_EQ(redrawn->GetWidth() * redrawn->GetHeight(), int(pixels.size()));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), redrawn->GetBits()));
}

TEST_F(GenerationTest, SelectionBlendsArePartOfTheImageName) {
    auto selection = std::make_unique<CSelection>("sel", CColor(255, 0, 0, 255));
    selection->AddPointTo(0, SPosF(0, 0));
    selection->AddPointTo(1, SPosF(3, 0));
    selection->AddPointTo(2, SPosF(3, 3));
    g_ActRoom->AddSelection(std::move(selection));
    CRoomObject* plain = AddBlock("plain", 1, 1, "Rock(10, 20, 30)");
    CRoomObject* blended = AddBlock("blended", 5, 1, "Blended('sel')");
    CRoomObject* unknown = AddBlock("unknown", 5, 4, "Blended('nothing')");
    std::string vertices;
    g_ActRoom->GetSelection(0)->GetVerticesText(vertices);
    const std::string hash = "/" + std::to_string(int32_t(StringHash(vertices)));
    EXPECT_TRUE(GeneratedSprite(blended)->GetSpriteName().ends_with("/77" + hash))
        << GeneratedSprite(blended)->GetSpriteName();
    // A selection that the room does not hold adds nothing to the name.
    EXPECT_TRUE(GeneratedSprite(unknown)->GetSpriteName().ends_with("/77"));
    EXPECT_TRUE(GeneratedSprite(plain)->GetSpriteName().ends_with("/77"));
}

TEST_F(GenerationTest, WhatABuildLendsEndsWithIt) {
    AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    EXPECT_EQ(Global("CGrElBuilder_GetActImgBuilder()"), "nil");
    EXPECT_EQ(Global("CGrElBuilder_GetActElemBuilder()"), "nil");
    const size_t before = reports.size();
    lua_utils::eval("kept_builder:CreateWorkingImage()");
    lua_utils::eval("return kept_image:GetWidth()");
    ASSERT_EQ(reports.size(), before + 2);
    EXPECT_NE(reports[before].message.find("build has ended"), std::string::npos) << reports[before].message;
    EXPECT_NE(reports[before + 1].message.find("committed"), std::string::npos) << reports[before + 1].message;

    // A builder of the script's own lends its working image until the commit.
    Run("b = CImgBuilder() w = b:CreateWorkingImage() width = w:GetWidth() b:CommitWorkingImage()");
    EXPECT_EQ(Global("width"), "0");
    EXPECT_EQ(Global("pcall(function() return w:GetWidth() end)"), "false");
}

TEST_F(GenerationTest, ARoomScriptAddsASpriteAndAnAnimatedTransformThatShowInTheFrame) {
    // A green square of 10 x 10 pixels drawn for 30-pixel cells.
    Sexy::MemoryImage marker(10, 10);
    std::fill_n(marker.GetBits(), 100, 0xFF00FF00u);
    std::filesystem::create_directories(dir.path() / "Graphics/x30");
    ASSERT_TRUE(Sexy::WritePng(marker, (dir.path() / "Graphics/x30/marker.png").string()));
    AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    Write("Scripts/Rooms/marker.lua", R"(
function AddMarker()
  local room = GetActRoom()
  local root = room:GetObject(rock):GetGrRepres():GetGrElem():AsGrElContainer()
  local sprite = NewCGrElSprite()
  sprite:ChangeSprite("Graphics/x30/marker.png")
  local slide = NewCGrTrTranslation()
  slide:SetTranslationAnim(Enums.at_linear, false, 100, 0, 90, 0, 0, room:GetTime())
  sprite:AddTransform(slide, 0)
  root:AddElement(sprite)
end
OnEvent(Enums.OnLoad, "AddMarker")
)");
    g_ScriptHost->LoadScript("Scripts/Rooms/marker.lua", false);
    g_ScriptHost->RaiseScriptEvent(23, {});
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    ASSERT_EQ(Root(g_ActRoom->GetObject("rock")).GetElemsCount(), 2);

    // The block's centre is (60, 60); the 10-pixel marker starts there and slides 90 pixels right in
    // a second. (Points off the grid lines, which lie on multiples of 30.)
    DrawFrame(0);
    SaveFrame("scripted_marker_start");
    EXPECT_EQ(Pixel(58, 58), kGreen);
    EXPECT_EQ(Pixel(148, 58), Water());
    DrawFrame(50);
    SaveFrame("scripted_marker_half");
    EXPECT_EQ(Pixel(103, 58), kGreen);
    EXPECT_TRUE(IsRock(Pixel(58, 58)));  // the block shows again under its old place
    DrawFrame(100);
    EXPECT_EQ(Pixel(148, 58), kGreen);
    DrawFrame(400);  // the animation has ended where it stopped
    EXPECT_EQ(Pixel(148, 58), kGreen);
}

// The room's representation as scripts drive it: cell size, window, bubbles, preloading.
TEST_F(GenerationTest, ScriptsSteerTheRoomsRepresentation) {
    AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    CRoomGrRepresentation& rep = *g_ActRoom->GetGrRepres();
    Run("rep = GetActRoom():GetGrRepres() rep:SetDX(36) rep:SetDY(0) rep:SetMaxAllowedDXY(48)");
    EXPECT_EQ(rep.GetDX(), 36);
    EXPECT_EQ(g_CellDX, 36);
    EXPECT_EQ(Global("rep:GetDY()"), "30");  // a cell of no height is refused
    Run("rep:SetDX(30)");

    Run("rep:SetBubbleParams(2, 2, 2)");
    EXPECT_TRUE(rep.GetBubbleSources().empty());
    Run("rep:AddBubbleSource(-1, 10, 20, 1, 1, 0, 0.5) rep:AddBubbleSource(rock, 0, 0, 1, 1, 50, 1) "
        "rep:SetBubbleParams(2, 3, 4)");
    ASSERT_EQ(rep.GetBubbleSources().size(), 2u);
    EXPECT_EQ(rep.GetBubbleSources()[0].object, nullptr);
    EXPECT_EQ(rep.GetBubbleSources()[0].riseScale, 1.0f);
    EXPECT_EQ(rep.GetBubbleSources()[1].lifeScale, 3.0f);

    Run("rep:PreloadSpriteSet('Graphics/none') rep:HideBeams(true)");
    EXPECT_EQ(rep.GetHeldSpriteSetCount(), 1u);
    EXPECT_TRUE(g_ActRoom->GetObject("rock")->GetGrRepres()->hideBeams);

    // In play the window follows its animator as the room is drawn; SetWndPos stops it.
    g_ActRoom->gameMode = true;
    Run("rep:SetWndSize(6, 4) rep:AnimWndPos(4, 2, Enums.at_linear, 100)");
    g_ActRoom->gameTime += 50;
    Run("rep:Draw(300, 240, false, false)");
    EXPECT_NEAR(rep.GetWndPosX(), 2.0f, 1e-4f);
    EXPECT_NEAR(rep.GetWndPosY(), 1.0f, 1e-4f);
    Run("rep:SetWndPos(1, 3)");
    g_ActRoom->gameTime += 50;
    Run("rep:Draw(300, 240, false, false)");
    EXPECT_EQ(rep.GetWndPosX(), 1.0f);
    EXPECT_EQ(rep.GetWndPosY(), 3.0f);
    EXPECT_EQ(rep.GetWindowPixelX(), (300 - 6 * kCell) / 2 - kCell);
}

TEST_F(GenerationTest, ScriptsAskTheProfileWhetherARoomIsSolved) {
    EXPECT_EQ(Global("GetActProfile()"), "nil");
    CProfile profile(nullptr);
    profile.GetRoomStats("Rooms/Reef.txt", true, false)->bestTime = 1200;
    profile.GetRoomStats("Rooms/Cave.txt", true, false);  // tried, never solved
    g_ActProfile = &profile;
    EXPECT_EQ(Global("GetActProfile():IsRoomSolved('Rooms/Reef')"), "true");
    EXPECT_EQ(Global("GetActProfile():IsRoomSolved('Rooms/Cave')"), "false");
    EXPECT_EQ(Global("GetActProfile():IsRoomSolved('Rooms/Wreck')"), "false");
    Run("kept_profile = GetActProfile()");
    g_ActProfile = nullptr;
    EXPECT_EQ(Global("pcall(function() return kept_profile:IsRoomSolved('Rooms/Reef') end)"), "false");
}

// The developer's overlay: what each mode shows, and that it is drawn only when switched on.
TEST_F(GenerationTest, TheScriptDebugOverlayShowsTheChosenView) {
    EXPECT_EQ(BuildScriptDebugText(CScriptHost::dv_ignored), "Ignored registrations:\n~~~~~~~~~~~~~~~~~\n");
    Run("saved_text = 'x = 1\\n' function Nap() Sleep(5) end OnEvent(4, 'Nap')");
    g_ScriptHost->RaiseScriptEvent(4, {});
    lua_utils::g_event_manager().ignored_registrations().emplace("4", "Nap");
    EXPECT_EQ(BuildScriptDebugText(CScriptHost::dv_locals),
              "Coroutine count: 1\nNap\n\nLocal variables:\n~~~~~~~~~~~~~~~~~\nx = 1\n");
    EXPECT_EQ(BuildScriptDebugText(CScriptHost::dv_globals), "Global variables:\n~~~~~~~~~~~~~~~~~\nglobals");
    EXPECT_NE(BuildScriptDebugText(CScriptHost::dv_ignored).find("Nap (4)\n"), std::string::npos)
        << BuildScriptDebugText(CScriptHost::dv_ignored);

    // (Without the game's font files the system font draws.)
    DrawFrame(0);
    const std::vector<uint32_t> off(screen.GetBits(), screen.GetBits() + screen.GetWidth() * screen.GetHeight());
    g_ScriptHost->debugViewMode = CScriptHost::dv_locals;
    DrawFrame(0);
    SaveFrame("script_debug_overlay");
    int changed = 0;
    for (size_t i = 0; i < off.size(); ++i)
        changed += screen.GetBits()[i] != off[i];
    EXPECT_GT(changed, 200);
}

// The same steps taken in the engine and by a script give the same pixels: every argument reaches
// the operation it is meant for.
TEST_F(GenerationTest, AScriptRecipeDrawsWhatTheSameStepsDrawInTheEngine) {
    Sexy::MemoryImage tile(40, 40);
    for (int i = 0; i < 40 * 40; ++i)
        tile.GetBits()[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8 & 0xFFFFFF);
    std::filesystem::create_directories(dir.path() / "Graphics/envir/x30/ice");
    ASSERT_TRUE(Sexy::WritePng(tile, (dir.path() / "Graphics/envir/x30/ice/ice-tile.png").string()));
    Write("Scripts/Generations/ice.lua", kIceScript);
    g_ScriptHost->LoadScript("Scripts/Generations/ice.lua", false);
    CRoomObject* ice = AddBlock("ice", 1, 1, "Ice()");
    ice->GetShape()->ClearField(1, 1);  // an L, so that every kind of corner is drawn
    ice->GetGrRepres()->Rebuild();
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    CImage& scripted = *GeneratedSprite(ice)->GetImage();

    CGrElContainer target;
    CGrElBuilder builder;
    builder.SetShapeFromObject(ice, true, true);
    builder.SetTarget(&target);
    builder.SRand(4242);
    builder.NewSprite();
    CImgBuilder& b = builder.GetImgBuilder();
    b.CreateWorkingImage();
    b.SetTiling(7, 3, tb_tile);
    b.SetOffset(6, 3, 1.5f, 1.5f, 3, 3, 3, 3);
    b.SetFluffyness(3, 0.75f, 15, 3, 15, 3, 15, 3);
    b.SetFluffynessDir(2, 12, 2);
    b.SetBevelingDists(3, 7.5f, 3, 3, 3, 12, 3, 12);
    b.SetBevelingDistDir(1, 2, 4);
    b.CreateTile("Graphics/envir/x30/ice/ice-tile.png", false, 255, 240, 220);
    b.CutMaskByShape(127);
    b.CreatePerimeters();
    b.ExCoFlPerimeters(true);
    b.DistFlPerimeters();
    b.ExCoMask(127);
    b.CutMaskByFluffy(127);
    b.SetBevelingLight(1, 0, 0.2f);
    b.SetBevelingToLight(-1, -1, -1);
    b.SetBevelingToFront(0, 0, -1);
    b.Bevel();
    b.CommitWorkingImage();
    builder.EndSprite();
    ASSERT_EQ(target.GetElemsCount(), 1);
    CImage& engine = *target.GetElement(0)->AsGrElSprite()->GetImage();

    ASSERT_EQ(scripted.GetWidth(), engine.GetWidth());
    ASSERT_EQ(scripted.GetHeight(), engine.GetHeight());
    const int n = engine.GetWidth() * engine.GetHeight();
    EXPECT_TRUE(std::equal(engine.GetBits(), engine.GetBits() + n, scripted.GetBits()));
    // Neither is empty nor plain: the tile, the cut and the bevel all show.
    const int opaque = int(std::count_if(engine.GetBits(), engine.GetBits() + n, [](uint32_t p) { return p >> 24; }));
    EXPECT_GT(opaque, n / 8);  // three of the sixteen cells, less what the edges cut
    EXPECT_LT(opaque, n);
    DrawFrame(0);
    SaveFrame("scripted_ice");

    // Drawn again into an empty cache, the scripted ice is the same to the pixel.
    const std::vector<uint32_t> pixels(scripted.GetBits(), scripted.GetBits() + n);
    target.RemoveElements();
    g_ActRoom->RemoveObject(ice);
    g_ActRoom->removedObjects.clear();
    sprites.PurgeGroup(sg_room);
    ASSERT_EQ(sprites.GetCount(), 0);
    ice = AddBlock("ice", 1, 1, "Ice()");
    ice->GetShape()->ClearField(1, 1);
    ice->GetGrRepres()->Rebuild();
    CImage& again = *GeneratedSprite(ice)->GetImage();
    ASSERT_EQ(again.GetWidth() * again.GetHeight(), n);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), again.GetBits()));
}

// What a script registers reaches the lists the drawing operations read.
TEST_F(GenerationTest, ScriptParametersReachTheImageBuildersLists) {
    CRoomObject* rock = AddBlock("rock", 1, 1, "Rock(200, 90, 40)");
    CGrElContainer target;
    CGrElBuilder builder;
    builder.BuildElements(rock, &target,
                          {"b = CGrElBuilder_GetActImgBuilder() b:RegIntParam(1, 5) b:RegIntParam(0, 6) ",
                           "b:RegStringParam(7, 'a') b:RegStringParam(1, 'b') b:RegStringParam(0, 'c') ",
                           "b:AddSpriteToList('s', 1, 2, 3, 4) b:SetTilingOffset(-3, 8)"});
    ASSERT_TRUE(reports.empty()) << reports.front().message;
    const CImgBuilder& b = builder.GetImgBuilder();
    EXPECT_EQ(b.intParams, std::vector<int32_t>{6});
    EXPECT_EQ(b.stringsA, std::vector<std::string>{"c"});
    EXPECT_EQ(b.stringsB, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(b.spriteList.size(), 1u);
    EXPECT_EQ(b.spriteList[0].name, "s");
    EXPECT_EQ(b.spriteList[0].y, 2);
    EXPECT_EQ(b.spriteList[0].h, 4);
    EXPECT_EQ(b.tilingOffsetX, -3);
    EXPECT_EQ(b.tilingOffsetY, 8);
    // Every command text run so far belongs to the names of the images that follow.
    EXPECT_EQ(builder.GetCommandText().find("b = CGrElBuilder_GetActImgBuilder()"), 0u);
    EXPECT_NE(builder.GetCommandText().find("SetTilingOffset(-3, 8)"), std::string::npos);
}

// A rebuild replaces what the commands made, sprite sets included, and keeps what others added.
TEST_F(GenerationTest, RebuildsLeaveOneCopyOfWhatTheCommandsMade) {
    Sexy::MemoryImage frame(30, 30);  // one art cell, stretched over the rectangle
    std::fill_n(frame.GetBits(), 30 * 30, 0xFF40C040u);
    for (const char* name : {"0000.png", "0001.png"}) {
        std::filesystem::create_directories(dir.path() / "Graphics/x30/weed");
        ASSERT_TRUE(Sexy::WritePng(frame, (dir.path() / "Graphics/x30/weed" / name).string()));
    }
    CRoomObject* rock = AddBlock("rock", 1, 1, "Weed(90, 30)");
    Root(rock).AddElement(NewAuthored());
    for (int i = 0; i < 3; ++i)
        rock->GetGrRepres()->Rebuild();
    ASSERT_EQ(Root(rock).GetElemsCount(), 3);
    int sets = 0, sprites = 0;
    for (int i = 0; i < 3; ++i) {
        sets += Root(rock).GetElement(i)->AsGrElSpriteSet() != nullptr;
        sprites += Root(rock).GetElement(i)->AsGrElSprite() != nullptr;
    }
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(sprites, 2);
    // The set's rectangle is 30 x 60 room pixels from (90, 30): the column right of the block.
    DrawFrame(0);
    SaveFrame("scripted_weed");
    EXPECT_EQ(Pixel(95, 35), 0xFF40C040u);
    EXPECT_EQ(Pixel(115, 85), 0xFF40C040u);
    EXPECT_EQ(Pixel(115, 95), Water());
    EXPECT_TRUE(IsRock(Pixel(85, 85)));
}

}  // namespace
