// Room states: the layout round-trips, and states that do not fit their room are refused whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include "app/sound/room_sound.h"
#include "data/data_file.h"
#include "data/data_stream.h"
#include "room/active_room.h"
#include "room_fixtures.h"
#include "scripting/script_host.h"
#include "support/temp_dir.h"

namespace {

using fixtures::RoomText;
using fixtures::StateText;

// Play changes to the dynamic state of a room.
void Play(CRoom& room) {
    // The integer time is all that is set here. Loading has to derive gameTimeF from it, and the
    // round trip expects 345.0f.
    room.gameTime = 345;
    room.MoveObjectTo(room.GetObject(2), 12, 12);
    room.UnplaceObject(room.GetObject(7));  // the star is collected
    room.collectedStars = 1;
    room.moves = 17;
    room.movesRecord = "!#%";
    room.solvedTime = 300;
    room.endDisabled = true;
    room.DisableControl();
    room.GetCritterByIndex(3)->SetDead(true);
    room.GetCritterByIndex(0)->SetLookDir(dir_right);
    // Assigning the field raises no script events, unlike SetActiveCritter, so the played state is
    // just what these lines set.
    room.activeCritter = room.GetCritterByIndex(2);
    doubles::g_ScriptGlobal = 41;
}

// Saves the room into a text stream in memory. The stream gets its version before SaveState runs,
// because StateFits and LoadState are later given this same stream.
CStrDataStream StateOf(CRoom& room) {
    CStrDataStream s;
    s.version = g_DataFileVersion;
    room.SaveState(s, 1);
    return s;
}

using RoomStateTest = RoomTest;

TEST_F(RoomStateTest, StatesRoundTripAndReenableControl) {
    auto base = fixtures::MakeFullRoom();
    // Play works on a copy, so base stays unplayed. It then serves both to check the fit and as
    // the room that states are loaded into.
    auto played = std::make_unique<CRoom>(*base);
    Play(*played);
    CStrDataStream state = StateOf(*played);
    ASSERT_TRUE(base->StateFits(state));

    // Saving recorded 41. Clearing the global first means the value checked below can only come
    // from the loaded state.
    doubles::g_ScriptGlobal = 0;
    auto restored = std::make_unique<CRoom>(*base);
    restored->LoadState(state);
    EXPECT_EQ(doubles::g_ScriptGlobal, 41);
    EXPECT_FALSE(restored->ControlDisabled());
    EXPECT_EQ(restored->gameTimeF, 345.0f);
    // The beams follow the restored positions: the item that stopped the anchor's beam to the
    // right has moved away, so the beam runs one cell further.
    CRoom unplayed(*base);
    // This copy was never loaded from a state, so its beams are measured here to give the length
    // with the item still in the way.
    unplayed.UpdateBeams(false);
    EXPECT_EQ(restored->GetObject(1)->GetBeam(0).al, unplayed.GetObject(1)->GetBeam(0).al + 1);
    // Loading has to move objects in the grid as well as in their own coordinates, so the lookup
    // goes by cell: the new cell finds object 2 and (5, 10) is empty.
    EXPECT_EQ(restored->GetObjectAt(12, 12), restored->GetObject(2));
    EXPECT_EQ(restored->GetObjectAt(5, 10), nullptr);
    // The two rooms hold separate critters, so pointers cannot be compared; the index within each
    // room can.
    EXPECT_EQ(restored->IndexOfObject(restored->activeCritter), played->IndexOfObject(played->activeCritter));
    // Loading has switched control back on in the restored room while the played one still has it
    // off. Without this call the two texts would differ.
    played->EnableControl();
    EXPECT_EQ(StateText(*restored), StateText(*played));

    // A state without an active critter must clear the one left in the room by the first load, not
    // keep it.
    played->activeCritter = nullptr;
    CStrDataStream none = StateOf(*played);
    restored->LoadState(none);
    EXPECT_EQ(restored->activeCritter, nullptr);
}

TEST_F(RoomStateTest, StatesWrittenWithoutAScriptHostReadBack) {
    auto base = fixtures::MakeFullRoom();
    auto played = std::make_unique<CRoom>(*base);
    Play(*played);
    // The host is absent for both saving and loading. The fit is kept in a variable and checked
    // only after the host is put back, so no check runs while the pointer is null.
    CScriptHost* host = std::exchange(g_ScriptHost, nullptr);
    CStrDataStream state = StateOf(*played);
    const bool fits = base->StateFits(state);
    auto restored = std::make_unique<CRoom>(*base);
    restored->LoadState(state);
    g_ScriptHost = host;

    EXPECT_TRUE(fits);
    EXPECT_EQ(restored->moves, 17);
    EXPECT_EQ(restored->movesRecord, "!#%");
    EXPECT_EQ(restored->GetObjectAt(12, 12), restored->GetObject(2));
}

TEST_F(RoomStateTest, StatesThatDoNotFitAreRefused) {
    auto base = fixtures::MakeFullRoom();
    const std::string text = StateOf(*base).GetText();
    // Wraps a text in a fresh stream of the current version for each try, so no read position
    // carries over from one case to the next.
    auto fits = [&](const std::string& t) {
        CStrDataStream s;
        s.version = g_DataFileVersion;
        s.SetText(t);
        return base->StateFits(s);
    };
    // The unchanged text must fit, otherwise the refusals below would prove nothing about the
    // changes made to it.
    EXPECT_TRUE(fits(text));
    EXPECT_FALSE(fits(""));
    // A complete state followed by one more value is refused too: the text has to be used up
    // exactly.
    EXPECT_FALSE(fits(text + "5\n"));
    // Cut anywhere: after the game time, inside the script blocks, inside the objects, before the
    // move record.
    for (size_t cut : {size_t(4), size_t(12), text.size() / 2, text.size() - 3})
        EXPECT_FALSE(fits(text.substr(0, cut))) << cut;

    // Another room: an object more, or critters where the base has items.
    auto bigger = std::make_unique<CRoom>(*base);
    fixtures::AddItem(*bigger, ow_normal, 14, 14);
    EXPECT_FALSE(base->StateFits(StateOf(*bigger)));
    CRoom other(21, 16, 30, 30);
    // As many critters as base has objects, so the count agrees and only the kinds differ. They
    // fill rows of 20: number 19 stands at (19, 1), number 20 at (0, 2).
    for (int i = 0; i < base->GetObjectsCount(); ++i)
        fixtures::AddCritter(other, ct_big_fish, cc_fish, i % 20, 1 + i / 20);
    EXPECT_FALSE(base->StateFits(StateOf(other)));

    // A damaged block count.
    std::string damaged = text;
    // Only the digit is replaced, giving "xtimed". If the text did not contain the marker, replace
    // would throw instead of letting the check run on undamaged text.
    damaged.replace(damaged.find("9timed"), 1, "x");
    EXPECT_FALSE(fits(damaged));
}

class RoomStateFileTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        base = fixtures::MakeFullRoom();
        // Set before the copy is made, so that played carries the name as well. The backslash is
        // deliberate: a loaded position reports the name with a forward slash.
        base->SetFileName("Rooms\\full.txt");
        played = std::make_unique<CRoom>(*base);
        Play(*played);
    }
    std::string PathOf(const std::string& name) const { return (dir.path() / name).string(); }
    // Writes the current layout under whatever version is passed, which lets a test put a label on
    // the file that does not match its content.
    std::string Write(const std::string& name, CRoom& room, float version) {
        CFileStrDataStream file;
        file.version = version;
        room.SaveState(file, 0);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a string.
        EXPECT_TRUE(file.SaveVersioned(PathOf(name), true));
        return PathOf(name);
    }
    // The layout of states older than 0.07: every object's state starts with its shape.
    std::string WriteOld(const std::string& name, CRoom& room, float version) {
        CFileStrDataStream file;
        file.version = version;
        file.WriteInt(room.gameTime);
        g_ScriptHost->SaveScriptState(&file);
        room.GetRoomSound()->SaveState(file);
        file.WriteInt(room.GetObjectsCount());
        for (const auto& object : room.objects) {
            std::string cells;
            object->GetShape()->GetFieldsText(cells);
            // Width, height and cells come before the object's own state. For object 2, which is
            // two cells wide and one high, the block starts with 2 and 1.
            file.WriteInt(object->GetShape()->GetXSize());
            file.WriteInt(object->GetShape()->GetYSize());
            file.WriteString(cells);
            object->SaveState(file, 0);
        }
        // The values are written without names, so their order is the format: active critter's
        // index, stars, solved time, lost time.
        for (int value : {room.IndexOfObject(room.activeCritter), room.collectedStars, room.solvedTime, room.lostTime})
            file.WriteInt(value);
        file.WriteBool(room.controlDisabled);
        file.WriteBool(room.endDisabled);
        file.WriteInt(room.moves);
        file.WriteString(room.movesRecord);
        EXPECT_TRUE(file.SaveVersioned(PathOf(name), true));
        return PathOf(name);
    }
    // Loading a refused file builds nothing and restarts no script.
    void ExpectRefused(const std::string& path) {
        const std::string before = RoomText(*base);
        // Writing the file may have called scripts. Clearing here leaves only calls made by the
        // load itself.
        doubles::g_ScriptCalls.clear();
        EXPECT_EQ(LoadRoomState(path, *base), nullptr) << path;
        EXPECT_EQ(RoomText(*base), before);
        EXPECT_TRUE(doubles::g_ScriptCalls.empty());
    }

    test::TempDir dir;
    std::unique_ptr<CRoom> base;
    std::unique_ptr<CRoom> played;
};

TEST_F(RoomStateFileTest, SavedPositionsLoadIntoACopyOfTheBaseRoom) {
    ASSERT_TRUE(played->SaveRoomState(PathOf("pos.q2s")));
    // Drops the calls made while saving, so that the first entry checked below is the first call
    // of the load.
    doubles::g_ScriptCalls.clear();
    auto restored = LoadRoomState(PathOf("pos.q2s"), *base);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetFileName(), "Rooms/full.txt");
    EXPECT_EQ(doubles::g_ScriptCalls.front(), "Reset");
    played->EnableControl();
    EXPECT_EQ(StateText(*restored, 0), StateText(*played, 0));

    // Unlike base, this room was given no file name. Saving its position must report failure and
    // leave no file behind.
    CRoom unsaved(21, 16, 30, 30);
    EXPECT_FALSE(unsaved.SaveRoomState(PathOf("never.q2s")));
    EXPECT_FALSE(std::filesystem::exists(PathOf("never.q2s")));
}

TEST_F(RoomStateFileTest, APositionSavedFromOneLoadOfTheRoomLoadsIntoAnother) {
    // As in another run of the game: the base room comes fresh from its file.
    const std::string roomPath = PathOf("full.txt");
    CFileStrDataStream roomFile;
    roomFile.version = g_DataFileVersion;
    base->SaveToStream(roomFile, "actRoom");
    ASSERT_TRUE(roomFile.Save(roomPath));
    auto first = CreateRoomFromFile(roomPath);
    ASSERT_NE(first, nullptr);
    auto playedFromFile = std::make_unique<CRoom>(*first);
    Play(*playedFromFile);
    ASSERT_TRUE(playedFromFile->SaveRoomState(PathOf("run1.q2s")));
    // The first base room is gone before the file is read again, so the position cannot depend on
    // it; playedFromFile is a copy of its own.
    first.reset();

    auto second = CreateRoomFromFile(roomPath);
    ASSERT_NE(second, nullptr);
    auto restored = LoadRoomState(PathOf("run1.q2s"), *second);
    ASSERT_NE(restored, nullptr);
    playedFromFile->EnableControl();
    EXPECT_EQ(StateText(*restored, 0), StateText(*playedFromFile, 0));
}

TEST_F(RoomStateFileTest, VersionWindowIsInclusive) {
    // Fills the second cell of the two-cell shape, so object 2 at (12, 12) also covers (13, 12).
    // Both checks on the loaded room rely on this.
    played->GetObject(2)->GetShape()->SetField(1, 0);  // the old form carries the shape along
    auto oldest = LoadRoomState(WriteOld("oldest.q2s", *played, 0.061203f), *base);
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(oldest->GetObject(2)->GetShape()->GetIdent(), "2;1;11");
    EXPECT_EQ(oldest->GetObjectAt(13, 12), oldest->GetObject(2));
    EXPECT_NE(LoadRoomState(Write("current.q2s", *played, g_DataFileVersion), *base), nullptr);
    // One millionth below the oldest accepted version, in the same old layout, so only the version
    // can cause the refusal.
    ExpectRefused(WriteOld("older.q2s", *played, 0.061202f));
    ExpectRefused(Write("newer.q2s", *played, 0.070104f));
    // A new layout labelled with an old version does not fit.
    ExpectRefused(Write("mislabelled.q2s", *played, 0.069f));
}

TEST_F(RoomStateFileTest, TamperedCutWrongRoomAndMissingFilesAreRefused) {
    const std::string good = Write("good.q2s", *played, g_DataFileVersion);
    std::string bytes;
    {
        std::ifstream in(good, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The stream is closed when the lambda returns, so the content is on disk before the load
    // opens the file. Binary mode keeps the bytes unchanged.
    auto writeBytes = [&](const std::string& name, const std::string& content) {
        std::ofstream out(PathOf(name), std::ios::binary);
        out << content;
        return PathOf(name);
    };
    std::string flipped = bytes;
    // Flips a single bit in the middle and keeps the length, so the damage shows only in the
    // content.
    flipped[flipped.size() / 2] ^= 0x20;
    ExpectRefused(writeBytes("flipped.q2s", flipped));
    ExpectRefused(writeBytes("cut.q2s", bytes.substr(0, bytes.size() - 7)));
    ExpectRefused(PathOf("missing.q2s"));

    auto other = std::make_unique<CRoom>(*base);
    fixtures::AddItem(*other, ow_normal, 14, 14);
    ExpectRefused(Write("other.q2s", *other, g_DataFileVersion));

    // An unencrypted file of another room with the right object count but other objects.
    CRoom critters(21, 16, 30, 30);
    for (int i = 0; i < base->GetObjectsCount(); ++i)
        fixtures::AddCritter(critters, ct_big_fish, cc_fish, i % 20, 1 + i / 20);
    CFileStrDataStream plain;
    plain.version = g_DataFileVersion;
    critters.SaveState(plain, 0);
    // Asserted because a file that failed to be written would also be refused, but for being
    // missing.
    ASSERT_TRUE(plain.SaveVersioned(PathOf("plain.q2s"), false));
    ExpectRefused(PathOf("plain.q2s"));
}

}  // namespace
