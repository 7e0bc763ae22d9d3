// The room file's drawing block: background rectangles with only their non-default fields, cell
// size, the VR flag, and what a file without a cell size gets.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/data_stream.h"
#include "scene_fixture.h"

namespace {

using scenetest::SceneTest;

// The text holds the whole block, header line included, so ReadRect can take it as it stands.
std::string SavedRect(const SBgRect& r) {
    CStrDataStream s;
    r.Save(s);
    return s.GetText();
}

// ReadItem has to come before Load: it consumes the type and key, and Load goes on from inside the
// block. The checks also pin the header that Save writes, SBgRect bgRect.
SBgRect ReadRect(const std::string& text) {
    CStrDataStream s;
    s.SetText(text);
    std::string type, key, value;
    EXPECT_TRUE(s.ReadItem(type, key, value));
    EXPECT_EQ(type, "SBgRect");
    EXPECT_EQ(key, "bgRect");
    SBgRect r;
    r.Load(s);
    return r;
}

TEST(BgRectFile, OnlyFieldsThatDifferFromTheDefaultsAreWritten) {
    struct Case {
        const char* what;
        void (*change)(SBgRect&);
        const char* key;  // null: nothing beyond the block lines
    };
    // 1.0000001f rounds to the float next above 1, so density has to be compared exactly and not
    // within a tolerance. SPos(0, 5) has one coordinate at zero and must still be written.
    const Case cases[] = {
        {"default", [](SBgRect&) {}, nullptr},
        {"alpha 254", [](SBgRect& r) { r.color = CColor(255, 255, 255, 254); }, "color"},
        {"density a hair above 1", [](SBgRect& r) { r.density = 1.0000001f; }, "density"},
        {"moving right", [](SBgRect& r) { r.mvDirection = dir_right; }, "mvDirection"},
        {"src size", [](SBgRect& r) { r.srcSize = SPos(0, 5); }, "srcSize"},
    };
    const std::string empty = SavedRect(SBgRect());
    // A default rectangle gives the line count of the bare block. One changed field must add
    // exactly one line to that count, which catches a default field written by mistake without
    // fixing the block's layout here.
    const size_t blockLines = size_t(std::count(empty.begin(), empty.end(), '\n'));
    for (const Case& c : cases) {
        SBgRect r;
        c.change(r);
        const std::string text = SavedRect(r);
        const size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
        EXPECT_EQ(lines, blockLines + (c.key ? 1 : 0)) << c.what << "\n" << text;
        if (c.key) {
            EXPECT_NE(text.find(c.key), std::string::npos) << c.what;
        }
    }
}

TEST(BgRectFile, EveryFieldSurvivesARoundTrip) {
    SBgRect r;
    r.pos = SPos(150, -20);
    r.size = SPos(300, 200);
    r.srcPos = SPos(10, 20);
    r.srcSize = SPos(90, 80);
    // The space in the name means that the reader has to take the rest of the line as the value,
    // not just the next word.
    r.imgName = "Graphics/Envir/x30/a b.png";
    r.maskName = "Graphics/Envir/x30/m.png";
    r.type = 7;
    r.ripple = true;
    // Fractions such as 0.5, 0.25 and 1.5 are exact in binary, so the checks below can compare for
    // equality after the trip through text.
    r.density = 0.5f;
    r.flatten = 2;
    r.glSize = 3;
    r.speed = 0.25f;
    r.color = CColor(1, 2, 3, 4);
    r.mvSpeed = 1.5f;
    r.mvDirection = dir_right;
    const SBgRect back = ReadRect(SavedRect(r));
    EXPECT_EQ(back.pos, r.pos);
    EXPECT_EQ(back.size, r.size);
    EXPECT_EQ(back.srcPos, r.srcPos);
    EXPECT_EQ(back.srcSize, r.srcSize);
    EXPECT_EQ(back.imgName, r.imgName);
    EXPECT_EQ(back.maskName, r.maskName);
    EXPECT_EQ(back.type, 7);
    EXPECT_TRUE(back.ripple);
    EXPECT_EQ(back.density, 0.5f);
    EXPECT_EQ(back.flatten, 2.0f);
    EXPECT_EQ(back.glSize, 3.0f);
    EXPECT_EQ(back.speed, 0.25f);
    EXPECT_EQ(back.color, r.color);
    EXPECT_EQ(back.mvSpeed, 1.5f);
    EXPECT_EQ(back.mvDirection, dir_right);
}

class RoomReprFile : public SceneTest {
protected:
    std::string Saved() {
        CStrDataStream s;
        Rep().SaveToStream(s, "grRepres");
        return s.GetText();
    }
    // The constructor reads the contents of the block from the stream, so the header has to be
    // consumed first, as in ReadRect.
    std::unique_ptr<CRoomGrRepresentation> Read(const std::string& text) {
        CStrDataStream s;
        s.SetText(text);
        std::string type, key, value;
        EXPECT_TRUE(s.ReadItem(type, key, value));
        return std::make_unique<CRoomGrRepresentation>(s, &Room());
    }
};

TEST_F(RoomReprFile, CellSizeVrAndRectanglesSurvive) {
    Rep().ChangeBgRect(0, scenetest::ImageRect("a.png", 1, 2, 3, 4));
    Rep().ChangeBgRect(1, scenetest::ImageRect("b.png", 0, 0, 1, 1));
    Rep().SetDX(24);
    Rep().SetDY(26);
    // The flag's key is written only while VR is on, so its absence from the text stands for off.
    EXPECT_EQ(Saved().find("vReality"), std::string::npos);
    Rep().SetRoomVR(true);
    auto back = Read(Saved());
    EXPECT_EQ(back->dX, 24);
    EXPECT_EQ(back->dY, 26);
    EXPECT_TRUE(back->IsVR());
    ASSERT_EQ(back->GetBgRects().size(), 2u);
    EXPECT_EQ(back->GetBgRects()[0].imgName, "a.png");
    EXPECT_EQ(back->GetBgRects()[1].imgName, "b.png");
    Rep().SetRoomVR(false);
    EXPECT_EQ(Saved().find("vReality"), std::string::npos);
}

TEST_F(RoomReprFile, AFileWithoutACellSizeGetsThirtyAndBadSizesAreRefused) {
    auto none = Read("CRoomGrRepresentation grRepres {\n}\n");
    EXPECT_EQ(none->dX, 30);
    EXPECT_EQ(none->dY, 30);
    // Zero and a negative size both give way to 30, just as an absent line does.
    auto zero = Read("CRoomGrRepresentation grRepres {\nint dX 0\nint dY -4\n}\n");
    EXPECT_EQ(zero->dX, 30);
    EXPECT_EQ(zero->dY, 30);
}

TEST_F(RoomReprFile, OtherItemsAndBlocksAreSkippedWithoutLosingTheNext) {
    // The dY 1 inside SOther must not become the room's dY, and the brace that closes SInner must
    // not end SOther or the room's block early. If either went wrong, dY 26 or the rectangle at
    // the end would be lost.
    auto back = Read(
        "CRoomGrRepresentation grRepres\n{\n"
        "SPos other 1 2\nint dX 24\n"
        "SOther other\n{\nint dY 1\nSInner inner\n{\n}\n}\n"
        "int dY 26\nfloat zoom 2\n"
        "SBgRect bgRect\n{\nstring imgName a.png\n}\n}\n");
    EXPECT_EQ(back->dX, 24);
    EXPECT_EQ(back->dY, 26);
    ASSERT_EQ(back->GetBgRects().size(), 1u);
    EXPECT_EQ(back->GetBgRects()[0].imgName, "a.png");
}

}  // namespace
