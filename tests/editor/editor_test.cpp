// The editor's operations through the exported functions, as a host calls them.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "editor_library.h"
#include "support/temp_dir.h"

namespace {

using editor_test::CEditorLibrary;
using editor_test::CScopedInterface;

// Members are built in the order declared and destroyed in reverse, so the interface is closed and
// deleted before the working folder is restored and the temporary one goes. The interface is new
// for each test, but the library and its reports live as long as the process.
class EditorTest : public ::testing::Test {
protected:
    int32_t Int(const char* name) { return lib.Call<int32_t>(name, h()); }
    // The deduced argument types become the prototype that Call casts the export to, so nothing
    // converts them to what the export really takes. That is why flags are written 1u, and strings
    // go in through c_str().
    template <typename... A>
    int32_t Int(const char* name, A... args) {
        return lib.Call<int32_t>(name, h(), args...);
    }
    // Returns the raw 32-bit value instead of a bool, so a test can tell exactly 1 from some other
    // non-zero result.
    template <typename... A>
    uint32_t Bool(const char* name, A... args) {
        return lib.Call<uint32_t>(name, h(), args...);
    }
    template <typename... A>
    void Do(const char* name, A... args) {
        lib.Call<void>(name, h(), args...);
    }
    // A null result reads as "<null>", which keeps it apart from an empty text.
    template <typename... A>
    std::string Text(const char* name, A... args) {
        return lib.Text(name, h(), args...);
    }
    void* h() const { return editor.get(); }

    CEditorLibrary& lib = CEditorLibrary::Get();
    test::TempDir temp;
    test::ScopedWorkingDir inTemp{temp.path()};
    CScopedInterface editor;
};

// The set drops order and duplicates, and empty lines are skipped, so two listings compare by
// their names alone.
std::set<std::string> Lines(const std::string& text) {
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            lines.insert(line);
    return lines;
}

TEST(ExportTable, TheLibraryExportsExactlyTheNamesOfItsMap) {
    std::ifstream map(std::string(QP2_SOURCE_DIR) + "/src/editor/exports.map");
    std::set<std::string> listed;
    // An exported name stands in the map as one word ending in a semicolon, so "foo;" is listed as
    // "foo". The wildcard and the closing brace end the same way and are left out by hand.
    for (std::string word; map >> word;)
        if (word.back() == ';' && word != "*;" && word != "};")
            listed.insert(word.substr(0, word.size() - 1));
    // Two empty sets would compare equal below, so the fixed count proves that the map was found
    // and parsed. It has to change together with the map.
    EXPECT_EQ(listed.size(), 192u);

    // nm prints address, type letter and name. The filter keeps the listed upper-case types and
    // prints the third column, one name a line.
    const std::string command =
        "nm -D --defined-only " + std::string(QP2_BUILD_DIR) + "/libquelpin2.so | awk '$2 ~ /^[TDBRW]$/ {print $3}'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // The buffer has no terminating zero, so just the n bytes read are appended; a result of 0
    // ends the loop.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    EXPECT_EQ(Lines(out), listed);
}

TEST_F(EditorTest, BoundaryConventions) {
    // Fetched through Fn, because Call would put the CEditorInterface prefix before the name and
    // pass a handle.
    EXPECT_EQ(lib.Fn<int32_t (*)()>("CSharp_MAX_EDITOR_UNDO_DEPTH_get")(), 25);
    Do("CreateRoom", 21, 16, 30, 30);
    // Any non-zero bool is true; bool results are exactly 0 or 1.
    Do("SetRoomVR", 2u);
    EXPECT_EQ(Bool("IsRoomVR"), 1u);
    // The low byte of 0x100 is zero, so a flag cut down to one byte would read as false here.
    Do("SetAutoEnterNextRoom", 0x100u);
    EXPECT_EQ(Bool("GetAutoEnterNextRoom"), 1u);
    // The first null text of several is the one reported, and nothing runs.
    auto& reports = lib.Reports();
    // The reports belong to the process-wide instance, so entries from an earlier test could still
    // be in the list.
    reports.nullArguments.clear();
    // Both the second argument and the last are null, yet one message is expected. The result is
    // 0, not the -1 that other tests get when the editor itself refuses an element.
    EXPECT_EQ(lib.Call<int32_t>("CreateGrElemSprt", h(), 0, static_cast<const char*>(nullptr), 0, 0u, "a.png",
                                static_cast<const char*>(nullptr)),
              0);
    EXPECT_EQ(reports.nullArguments, std::vector<std::string>{"null string"});
    reports.nullArguments.clear();
}

TEST_F(EditorTest, RoomFilesAndProperties) {
    // Before a room exists the size reads -1, while the goal and the cell size already give
    // defaults.
    EXPECT_EQ(Int("GetRoomXSize"), -1);
    EXPECT_EQ(Text("GetRoomGoal"), "rgt_standard");
    EXPECT_EQ(Int("GetRoomDX"), 30);

    // A missing file leaves the fallback room as the edited room.
    EXPECT_EQ(Bool("LoadRoom", "Rooms/none.txt"), 0u);
    EXPECT_EQ(Int("GetRoomXSize"), 30);
    EXPECT_EQ(Int("GetRoomYSize"), 20);

    // 32 x 24 differs from the 30 x 20 fallback and from the 21 x 16 room created before loading,
    // so the values checked after LoadRoom can come from the saved file alone.
    Do("CreateRoom", 32, 24, 30, 30);
    Do("SetWaterLevel", 7);
    Do("SetRoomMaxMoves", 40);
    Do("SetRoomGoal", "rgt_get_out");
    Do("SetRoomScriptName", "Scripts/deep.lua");
    Do("SetRoomMusicFileName", "Music/deep.ogg");
    Do("SetRoomSuccessVideoFileName", "Video/won.ogv");
    Do("SetRoomImgBehindInterfaceName", "Graphics/back.png");
    Do("SetRoomDlgFileName", "Texts/deep.txt");
    // Cell sizes of nothing, or far beyond any screen, are refused.
    Do("SetRoomDX", 0);
    Do("SetRoomDY", -3);
    Do("SetRoomDX", INT32_MAX);
    Do("SetRoomDY", 100000);
    EXPECT_EQ(Int("GetRoomDX"), 30);
    EXPECT_EQ(Int("GetRoomDY"), 30);
    // One bad cell size refuses the whole call: the room stays 32 wide instead of becoming 21.
    Do("CreateRoom", 21, 16, 30, INT32_MAX);
    EXPECT_EQ(Int("GetRoomXSize"), 32);
    // Fields count from 0, so in a 32 x 24 room (31, 23) is the last one and column 32 is already
    // outside.
    EXPECT_EQ(Bool("FieldInsideOfTheRoom", 31, 23), 1u);
    EXPECT_EQ(Bool("FieldInsideOfTheRoom", 32, 0), 0u);

    std::filesystem::create_directories("Rooms");
    // The backslash is taken as a folder separator, and the stored name comes back with a forward
    // slash.
    ASSERT_EQ(Bool("SaveRoom", "Rooms\\new.txt"), 1u);
    EXPECT_EQ(Text("GetRoomName"), "Rooms/new.txt");
    // Replaces the edited room, so that the load below has to bring back each property from disk.
    Do("CreateRoom", 21, 16, 30, 30);
    // An unknown goal name gives no error; the goal reads as the standard one afterwards.
    Do("SetRoomGoal", "no such goal");
    EXPECT_EQ(Text("GetRoomGoal"), "rgt_standard");

    // The letter case differs from the saved name on purpose: the file must be found even on a
    // file system that tells case apart.
    ASSERT_EQ(Bool("LoadRoom", "ROOMS/New.txt"), 1u);
    EXPECT_EQ(Int("GetRoomXSize"), 32);
    EXPECT_EQ(Int("GetWaterLevel"), 7);
    EXPECT_EQ(Int("GetRoomMaxMoves"), 40);
    EXPECT_EQ(Text("GetRoomGoal"), "rgt_get_out");
    EXPECT_EQ(Text("GetRoomScriptName"), "Scripts/deep.lua");
    EXPECT_EQ(Text("GetRoomMusicFileName"), "Music/deep.ogg");
    EXPECT_EQ(Text("GetRoomSuccessVideoFileName"), "Video/won.ogv");
    EXPECT_EQ(Text("GetRoomImgBehindInterfaceName"), "Graphics/back.png");
    EXPECT_EQ(Text("GetRoomDlgFileName"), "Texts/deep.txt");

    // Saving into a folder that is a file fails, and the room takes the name all the same.
    std::ofstream("blocker") << "x";
    EXPECT_EQ(Bool("SaveRoom", "blocker/room.txt"), 0u);
    EXPECT_EQ(Text("GetRoomName"), "blocker/room.txt");
}

TEST_F(EditorTest, ExportChecksFormatAndGridBeforeTouchingTheFile) {
    Do("CreateRoom", 30, 20, 30, 30);
    // The 30 x 20 grid is refused with format 1 and, below, with format 0. A refused export must
    // not leave even an empty file behind.
    EXPECT_EQ(Bool("ExportRoom", "room.bin", 1), 0u);
    EXPECT_FALSE(std::filesystem::exists("room.bin"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // export is tried.
    std::ofstream("old.bin") << "kept";
    EXPECT_EQ(Bool("ExportRoom", "old.bin", 0), 0u);
    std::ifstream old("old.bin");
    std::string content;
    old >> content;
    EXPECT_EQ(content, "kept");

    Do("CreateRoom", 25, 19, 30, 30);
    // Format 0 with a 25 x 19 grid is accepted and replaces the old file. Its former content
    // "kept" is 4 bytes long, so a size above 4 shows that something new was written.
    EXPECT_EQ(Bool("ExportRoom", "old.bin", 0), 1u);
    EXPECT_GT(std::filesystem::file_size("old.bin"), 4u);
}

// The file opens, but its bytes cannot all be written: both saves say so and keep the old file.
TEST_F(EditorTest, SavesThatCannotBeWrittenWholeFail) {
    Do("CreateRoom", 32, 24, 30, 30);
    // Columns 1 to 30 lie inside the frame, which takes columns 0 and 31. The thirty items make
    // both files longer than the limit set below.
    for (int32_t x = 1; x < 31; ++x)
        Int("CreateNewItemAtCoords", x, 5, 1);
    const std::string old = "old";
    std::ofstream("room.txt") << old;
    std::ofstream("room.bin") << old;

    // Writes beyond the limit fail with EFBIG instead of ending the process.
    constexpr rlim_t kLimit = 64;
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers just the soft limit. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = kLimit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The results are kept and checked after the limit is back. An assertion that returned early
    // here would leave the whole process limited, and a failure message written to a file could
    // itself be cut off.
    const uint32_t roomSaved = Bool("SaveRoom", "room.txt");
    const uint32_t roomExported = Bool("ExportRoom", "room.bin", 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_EQ(roomSaved, 0u);
    EXPECT_EQ(roomExported, 0u);
    for (const char* file : {"room.txt", "room.bin"}) {
        std::ifstream in(file);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, old) << file;
    }
    // The room takes the name all the same.
    EXPECT_EQ(Text("GetRoomName"), "room.txt");
    // The same export succeeds once the limit is lifted, and its size above 64 bytes proves that
    // the earlier attempt did run into the limit.
    ASSERT_EQ(Bool("ExportRoom", "room.bin", 0), 1u);
    EXPECT_GT(std::filesystem::file_size("room.bin"), kLimit);
}

TEST_F(EditorTest, ObjectsAndWeights) {
    // Weights have numbers: -1 is floating, 1 static and 2 heavy. A number without a weight, such
    // as 7, gives ow_undef.
    EXPECT_EQ(Text("IntToObjectWeight", -1), "ow_floating");
    EXPECT_EQ(Text("IntToObjectWeight", 7), "ow_undef");
    EXPECT_EQ(Int("ObjectWeightToInt", "ow_heavy"), 2);
    EXPECT_EQ(Int("ObjectWeightToInt", "ow_static"), 1);

    Do("CreateRoom", 21, 16, 30, 30);
    // The arguments are column, row and weight number, so this is a heavy item at (5, 2). The
    // frame made with the room already has index 0, as the lookup at (0, 0) shows.
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 2);
    EXPECT_EQ(item, 1);  // after the frame
    EXPECT_EQ(Text("GetObjectWeight", item), "ow_heavy");
    EXPECT_EQ(Text("GetObjectType", item), "rot_item");
    EXPECT_EQ(Int("GetObjectAtPos", 5, 2), item);
    EXPECT_EQ(Int("GetObjectAtPos", 0, 0), 0);
    EXPECT_EQ(Bool("CanObjectBeMoved", item, 1, 0), 1u);
    // Five columns to the left of 5 is column 0, which belongs to the frame.
    EXPECT_EQ(Bool("CanObjectBeMoved", item, -5, 0), 0u);  // into the frame

    // A star leaves the grid and comes back when it gets a weight again.
    Do("SetObjectWeight", item, "ow_none");
    EXPECT_EQ(Bool("IsStar", item), 1u);
    // The position lookup finds the item even while it is a star, so the result is the same before
    // and after the weight returns.
    EXPECT_EQ(Int("GetObjectAtPos", 5, 2), item);
    Do("SetObjectWeight", item, "ow_normal");
    EXPECT_EQ(Int("GetObjectAtPos", 5, 2), item);
    Do("MoveObject", item, 1, 0);
    EXPECT_EQ(Int("GetObjectAtPos", 5, 2), -1);
    EXPECT_EQ(Int("GetObjectAtPos", 6, 2), item);

    // The field is given in room coordinates. The item now stands at (6, 2), so adding (6, 3)
    // makes it one wide and two high, and its shape text starts with "1;2;".
    Do("AddFieldToObject", item, 6, 3);
    Do("ObjectShapeEditingComplete", item);
    EXPECT_EQ(Int("GetObjectYSize", item), 2);
    EXPECT_EQ(Text("GetShapeIdent", item).substr(0, 4), "1;2;");
    Do("SetObjName", item, "crate");
    Do("SetObjectMaterial", item, "no such material");
    EXPECT_EQ(Text("GetObjectMaterial", item), "ma_default");
    Do("SetObjectAsSelected", item);
    EXPECT_EQ(Int("GetSelectedObject"), item);
    // -1 clears the selection and is also what reads back when nothing is selected.
    Do("SetObjectAsSelected", -1);
    EXPECT_EQ(Int("GetSelectedObject"), -1);

    // The result tells whether the object still exists. Taking the first of two fields leaves one,
    // so it is 1; taking the last removes the object, so it is 0 and the type turns undefined.
    EXPECT_EQ(Bool("RemoveFieldFromObject", item, 6, 2), 1u);
    EXPECT_EQ(Bool("RemoveFieldFromObject", item, 6, 3), 0u);
    EXPECT_EQ(Text("GetObjectType", item), "rot_undef");

    // Removing a star after it left the grid must not leave it in a cell.
    const int32_t star = Int("CreateNewItemAtCoords", 3, 3, 1);
    Do("SetObjectWeight", star, "ow_none");
    Do("RemoveObject", star);
    EXPECT_EQ(Int("GetObjectAtPos", 3, 3), -1);
    // A move by nothing is allowed even for the frame, so an object does not collide with its own
    // cells.
    EXPECT_EQ(Bool("CanObjectBeMoved", 0, 0, 0), 1u);
}

TEST_F(EditorTest, MissionPacketsReturnTheirLog) {
    // The game's folder has the packets' folder.
    std::filesystem::create_directories("Custom/CreatedPackets");
    std::filesystem::create_directories("Custom/Missions/Wreck");
    std::ofstream("Custom/Missions/Wreck/room.txt") << "float version 0.070103\r\n";
    const std::string log = Text("CerateMissionPacket", "Wreck");
    // rfind with start position 0 can match at the beginning alone, which makes this a prefix
    // test.
    EXPECT_EQ(log.rfind("Creating packet Custom/CreatedPackets/mission_Wreck.q2p", 0), 0u) << log;
    // For a log shorter than four characters the subtraction below would wrap around and substr
    // would throw, so the test stops here first.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.substr(log.size() - 4), "\nOK\n") << log;
    EXPECT_TRUE(std::filesystem::exists("Custom/CreatedPackets/mission_Wreck.q2p"));
    // Failure is told by the end of the log too: the call still returns a text, and its last line
    // is the outcome.
    const std::string failed = Text("CerateCampaignPacket", "../Wreck");
    EXPECT_EQ(failed.substr(failed.size() - 8), "\nFAILED\n") << failed;
}

TEST_F(EditorTest, ObjectFilesAreInsertedAtTheFirstFreePlace) {
    // Taken from the source tree, because the working folder is an empty temporary one.
    const std::string fish = std::string(QP2_SOURCE_DIR) + "/data/Objects/Critters/BigFish.txt";
    Do("CreateRoom", 21, 16, 30, 30);
    EXPECT_EQ(Int("CreateNewObject", "Objects/none.txt"), -1);
    const int32_t big = Int("CreateNewObject", fish.c_str());
    ASSERT_EQ(big, 1);
    EXPECT_EQ(Text("GetCritterType", big), "ct_big_fish");
    EXPECT_EQ(Bool("HasEditableShape", big), 0u);
    // The first cell, row by row from the top, where the 4 x 2 fish fits inside the frame.
    EXPECT_EQ(Int("GetObjectXPos", big), 1);
    EXPECT_EQ(Int("GetObjectYPos", big), 1);

    // A room without room for it keeps its objects.
    Do("CreateRoom", 4, 4, 30, 30);
    EXPECT_EQ(Int("CreateNewObject", fish.c_str()), -1);
    EXPECT_EQ(Int("GetObjectAtPos", 1, 1), -1);
    EXPECT_EQ(Text("GetObjectType", 1), "rot_undef");
}

TEST_F(EditorTest, BeamsKeepTheirPlaceOnTheObject) {
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    Do("AddFieldToObject", item, 7, 4);
    // The arguments after the item are type, column, row and direction. The place is given in room
    // coordinates but kept relative to the object: (7, 4) on an item at (5, 2) is stored as (2,
    // 2).
    const int32_t beam = Int("CreateBeamAtPos", item, 1, 7, 4, 2);
    ASSERT_EQ(beam, 0);
    // A second beam with the same type, place and direction is refused.
    EXPECT_EQ(Int("CreateBeamAtPos", item, 1, 7, 4, 2), -1);
    EXPECT_EQ(Int("GetBeamXPos", item, beam), 2);
    EXPECT_EQ(Int("GetBeamYPos", item, beam), 2);
    Do("MoveObject", item, 1, 0);
    // The item moved one column right, so the beam's column in the room is now 6 + 2 = 8, while
    // its stored place is unchanged.
    EXPECT_EQ(Int("GetBeamAtPos", item, 8, 4, 2), beam);
    EXPECT_EQ(Text("GetBeamDir", item, beam), "dir_right");
    // The result says whether something changed, so setting the direction it already has gives 0.
    EXPECT_EQ(Bool("SetBeamDir", item, beam, "dir_right"), 0u);
    EXPECT_EQ(Bool("SetBeamDir", item, beam, "dir_down"), 1u);
    EXPECT_EQ(Text("GetBeamType", item, beam), "bt_normal");
    Do("RemoveBeam", item, beam);
    EXPECT_EQ(Text("GetBeamType", item, beam), "bt_undef");

    // A type or direction that names no value of its enumeration is refused, and nothing is stored.
    const int32_t refused[][2] = {{2, 2}, {-1, 2}, {INT32_MAX, 2}, {1, 5}, {1, -1}, {1, INT32_MIN}};
    int32_t x = 8;
    for (const auto& [type, dir] : refused)
        EXPECT_EQ(Int("CreateBeamAtPos", item, type, x++, 4, dir), -1) << type << " " << dir;
    // The removal above emptied the list, so a beam stored by mistake would show up at index 0.
    EXPECT_EQ(Text("GetBeamType", item, 0), "bt_undef") << "no beam was added";
}

TEST_F(EditorTest, UndoKeepsTwentyFiveCopies) {
    Do("CreateRoom", 21, 16, 30, 30);
    EXPECT_EQ(Bool("Undo"), 0u);  // nothing stored yet
    // The copy is taken before the change, so the one made in round i holds level i - 1. Of 30
    // copies the last 25 stay, those of rounds 5 to 29 with levels 4 to 28.
    for (int i = 0; i < 30; ++i) {
        Do("CreateUndo");
        Do("SetWaterLevel", i);
    }
    int trues = 0;
    for (int i = 0; i < 25; ++i)
        trues += int(Bool("Undo"));
    // Undo returns whether another undo is possible after it. The 25th step succeeds too but
    // empties the way back, so 24 calls return true.
    EXPECT_EQ(trues, 24);
    EXPECT_EQ(Int("GetWaterLevel"), 4);  // the state before edit 5 of 30
    EXPECT_EQ(Bool("Undo"), 0u);         // past the end: refused
    EXPECT_EQ(Int("GetWaterLevel"), 4);
    // One step forward from level 4 gives 5, and the result is 1 because later states still
    // follow.
    EXPECT_EQ(Bool("Redo"), 1u);
    EXPECT_EQ(Int("GetWaterLevel"), 5);

    // A new copy drops the states ahead of it, so nothing is left to redo.
    Do("CreateUndo");
    EXPECT_EQ(Bool("Redo"), 0u);
}

TEST_F(EditorTest, UndoAndRedoExchangeTheEditedRoom) {
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    Do("CreateUndo");
    Do("MoveObject", item, 2, 0);
    // 0 does not mean failure here: the step is taken, as the column back at 5 shows, but no
    // further one remains. The redo below answers in the same way.
    EXPECT_EQ(Bool("Undo"), 0u);
    EXPECT_EQ(Int("GetObjectXPos", item), 5);
    EXPECT_EQ(Bool("Redo"), 0u);
    EXPECT_EQ(Int("GetObjectXPos", item), 7);
    // The store survives loading another room.
    Do("CreateRoom", 25, 19, 30, 30);
    // No copy was made before the new room was created, yet undo still brings back the stored 21 x
    // 16 room in place of the 25 x 19 one.
    EXPECT_EQ(Bool("Undo"), 0u);
    EXPECT_EQ(Int("GetRoomXSize"), 21);
}

TEST_F(EditorTest, GameModePlaysACopy) {
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    Do("InitGameMode");
    Do("MoveObject", item, 1, 0);  // edits the played copy
    // Undo and redo are refused while playing.
    Do("CreateUndo");
    EXPECT_EQ(Bool("Undo"), 0u);
    Do("CloseGameMode");
    // The move to column 6 was made in the played copy, so the edited room still has 5.
    EXPECT_EQ(Int("GetObjectXPos", item), 5);
    Do("CloseGameMode");  // in edit mode: nothing
    EXPECT_EQ(Int("GetObjectXPos", item), 5);

    Do("InitGameMode");  // resumes the kept copy
    EXPECT_EQ(Int("GetObjectXPos", item), 6);
    Do("InitGameMode");  // already playing: nothing
    // A restart throws the played copy away and takes a new one from the edited room, hence column
    // 5 instead of 6.
    Do("RestartGameMode");
    EXPECT_EQ(Int("GetObjectXPos", item), 5);
    Do("PausedGameMode", 1u);
    Do("PausedGameMode", 0u);

    Do("CloseGameMode");
    Do("PausedGameMode", 0u);  // in edit mode: the edited room stays out of play
    Do("InitGameMode");

    // Loading leaves game mode first and drops the kept copy.
    EXPECT_EQ(Bool("LoadRoom", "none.txt"), 0u);
    Do("InitGameMode");
    Do("CloseGameMode");
    EXPECT_EQ(Int("GetRoomXSize"), 30);
}

TEST_F(EditorTest, BackgroundRectanglesReadBackTheirText) {
    // A host may have set a locale that writes decimal commas.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    Do("CreateRoom", 21, 16, 30, 30);
    EXPECT_EQ(Int("GetNumOfBgRects"), 0);
    // The fractions 0.5, 2.25 and 1.5 are what a decimal comma would spoil, in reading as well as
    // in writing.
    const std::string text =
        "50|100|200|300|0|0|100|100|Graphics/Envir/x30/rock.png|mask.png|0|true|0.5|1|2.25|1|128|255|0|0|1.5|dir_up";
    // An index equal to the number of rectangles appends one.
    Do("ChangeBgRect", 0, text.c_str());
    EXPECT_EQ(Int("GetNumOfBgRects"), 1);
    EXPECT_EQ(Text("GetBgRect", 0), text);

    // Not each text comes back unchanged. With 0 between mask and flag, the first one kept both;
    // with 1 there, this one reads back with an empty mask and false.
    Do("ChangeBgRect", 1, "0|0|10|10|0|0|10|10|a.png|m.png|1|true|1|1|1|1|255|255|255|255|1|dir_left");
    EXPECT_EQ(Text("GetBgRect", 1), "0|0|10|10|0|0|10|10|a.png||1|false|1|1|1|1|255|255|255|255|1|dir_left");
    // Up means towards the higher index: the rectangle at 0 changes places with the one at 1.
    Do("MoveBgRectUp", 0);
    EXPECT_EQ(Text("GetBgRect", 1), text);
    Do("RemoveBgRect", 1);
    // One rectangle is left, so index 1 appends again. An empty text is accepted and gives zeros,
    // empty names and dir_none.
    Do("ChangeBgRect", 1, "");
    EXPECT_EQ(Text("GetBgRect", 1), "0|0|0|0|0|0|0|0|||0|false|0|0|0|0|0|0|0|0|0|dir_none");
    if (previous)
        std::setlocale(LC_NUMERIC, "C");
}

TEST_F(EditorTest, SelectionsWorkInPixels) {
    Do("CreateRoom", 21, 16, 30, 30);
    Do("NewSelection", "Goal", 255, 0, 0, 255);
    // The name is found although its case differs.
    EXPECT_EQ(Int("GetSelectionIndByName", "goal"), 0);
    Do("SelectionPushBackPoint", 0, 45, 60);
    Do("SelectionPushBackPoint", 0, 105, 60);
    // Two points of an open selection give no edge yet: the index is -1 and the distance 0.
    EXPECT_EQ(Int("SelectionGetNearestEdge", 0, 50, 50), -1);
    EXPECT_EQ(lib.Call<float>("SelectionGetNearestEdgeDist", h(), 0, 50, 50), 0.0f);
    Do("SelectionPushBackPoint", 0, 105, 120);
    // Closing joins (105, 120) back to (45, 60), which completes a right-angled triangle.
    Do("SelectionClose", 0);
    // A point is found from a few pixels away: (47, 62) is two off in each direction from the
    // first vertex, while (60, 60) is 15 pixels away and finds none.
    EXPECT_EQ(Int("SelectionGetPointAt", 0, 47, 62), 0);
    EXPECT_EQ(Int("SelectionGetPointAt", 0, 60, 60), -1);
    EXPECT_EQ(Int("GetSelectionAt", 104, 119), 0);
    // The slanted side runs along y = x + 15 and the inside lies above it on the screen. At x = 90
    // the side is at 105, so y = 70 is inside; at x = 50 it is at 65, so y = 110 is outside.
    EXPECT_EQ(Bool("SelectionPixelIn", 0, 90, 70), 1u);
    EXPECT_EQ(Bool("SelectionPixelIn", 0, 50, 110), 0u);
    // Edge 0 is the horizontal one at y = 60, five pixels below this place.
    EXPECT_EQ(Int("SelectionGetNearestEdge", 0, 75, 55), 0);
    EXPECT_FLOAT_EQ(lib.Call<float>("SelectionGetNearestEdgeDist", h(), 0, 75, 55), 5.0f);
    // The new vertex is put halfway along edge 0, at (75, 60), and takes index 1, so the later
    // vertices move up by one.
    Do("SelectionCreateMedVertex", 0, 0);
    EXPECT_EQ(Int("SelectionGetPointAt", 0, 75, 60), 1);
    // Vertex 0 goes from column 45 to 75, just where the middle vertex was, and that one goes on
    // to 105. The same pixel therefore finds index 0 now.
    Do("SelectionMove", 0, 30, 0);
    EXPECT_EQ(Int("SelectionGetPointAt", 0, 75, 60), 0);  // the old second vertex moved to 75
    Do("DeleteSelection", 0);
    EXPECT_EQ(Int("GetSelectionCount"), 0);
}

TEST_F(EditorTest, SubtitleColourIsAlphaFirst) {
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    Do("SetSubtitleColor", item, "255|255|200|0|");
    EXPECT_EQ(Text("GetSubtitleColor", item), "255|255|200|0|");
    // An object that does not exist gives an empty text, not a null one.
    EXPECT_EQ(Text("GetSubtitleColor", 99), "");
    // A path without a cell size in it counts as 20. With both x30 and x40 in the path, the first
    // one decides.
    EXPECT_EQ(Int("GetDXYx", "Graphics/objects/a.png"), 20);
    EXPECT_EQ(Int("GetDXYx", "Graphics/x30/x40/a.png"), 30);
    EXPECT_EQ(Int("GetDXYy", "Graphics/x30/a.png"), 30);
}

TEST_F(EditorTest, ElementTreesAreBuiltByPath) {
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    // The empty path stands for the root, so a container created there becomes the whole tree.
    EXPECT_GE(Int("CreateGrElemCont", item, "", 2, "a\nb\n"), 0);
    EXPECT_EQ(Int("GetElemType", item, ""), 1);
    EXPECT_EQ(Int("GetElemLayer", item, ""), 2);
    EXPECT_EQ(Text("GetElemConstrCommands", item, ""), "a\nb\n");
    // Children are counted without those made by construction commands, so a root with nothing but
    // commands has none.
    EXPECT_EQ(Int("GetElemNongenChildrenCount", item, ""), 0);

    // A root of its own, then a sprite and a sprite set below it.
    EXPECT_GE(Int("CreateGrElemCont", item, "", 0, ""), 0);
    EXPECT_EQ(Text("GetElemConstrCommands", item, ""), "");
    // "/" names the root as the parent. Children are numbered in the order they are added, so this
    // sprite is "/0" and the set after it "/1".
    EXPECT_GE(Int("CreateGrElemSprt", item, "/", 3, 1u, "Graphics/x30/x30/none.png", ""), 0);
    EXPECT_GE(Int("CreateGrElemSSet", item, "/", 1, 0u, "Graphics/x30/fish", 0, 4, 2, "fishset"), 0);
    // The root has no child 7 to put the sprite under, so the call gives -1 and the count below
    // stays at 2.
    EXPECT_EQ(Int("CreateGrElemSprt", item, "/7", 0, 0u, "a.png", ""), -1);
    EXPECT_EQ(Int("GetElemNongenChildrenCount", item, ""), 2);
    EXPECT_EQ(Int("GetElemType", item, "/0"), 2);
    EXPECT_EQ(Int("GetElemLayer", item, "/0"), 3);
    EXPECT_EQ(Bool("GetElemDrawingAditive", item, "/0"), 1u);
    EXPECT_EQ(Text("GetElemFileName", item, "/0"), "Graphics/x30/x30/none.png");
    EXPECT_EQ(Int("GetElemType", item, "/1"), 3);
    EXPECT_EQ(Int("GetElemFrom", item, "/1"), 0);
    EXPECT_EQ(Int("GetElemTo", item, "/1"), 4);
    EXPECT_EQ(Int("GetElemStep", item, "/1"), 2);
    EXPECT_EQ(Text("GetElemIdent", item, "/1"), "fishset");
    EXPECT_EQ(Text("GetElemFileName", item, "/1"), "Graphics/x30/fish");
    EXPECT_EQ(Bool("HasMainElemNonGenPart", item), 1u);
    EXPECT_EQ(Bool("HasMainElemNonGenPart", 99), 0u);
}

TEST_F(EditorTest, TheRepresentationDatabase) {
    // Without a database the count is 0, saving fails and the file names are empty; none of these
    // calls needs one to exist first.
    EXPECT_EQ(Bool("LoadGrRepresDb", "none.txt"), 0u);
    EXPECT_EQ(Int("GrRepresDbGetNum"), 0);
    EXPECT_EQ(Bool("SaveGrRepresDb", "db.txt"), 0u);
    EXPECT_EQ(Text("GrRepresDbGetFileNames", "1;1;1", -1), "");

    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    const int32_t other = Int("CreateNewItemAtCoords", 8, 2, 1);
    // Just the first item gets an image. The second stays without, so that a representation taken
    // from the database can be recognised on it.
    Do("CreateGrElemCont", item, "", 0, "");
    Do("CreateGrElemSprt", item, "/", 3, 0u, "Graphics/x30/x30/none.png", "");
    std::filesystem::create_directories("Rooms");
    // The database is built from the room files in the folder, so the room has to be on disk
    // before BuildGrRepresDb runs.
    ASSERT_EQ(Bool("SaveRoom", "Rooms/shapes.txt"), 1u);

    Do("BuildGrRepresDb", "Rooms");
    // The shape is the key of the database. Both items are a single cell, so the text of the first
    // one also fits the second.
    const std::string ident = Text("GetShapeIdent", item);
    ASSERT_GE(Int("GrRepresDbGetNumSh", ident.c_str()), 1);
    ASSERT_EQ(Bool("SaveGrRepresDb", "db.txt"), 1u);
    const int32_t count = Int("GrRepresDbGetNum");
    ASSERT_EQ(Bool("LoadGrRepresDb", "db.txt"), 1u);
    EXPECT_EQ(Int("GrRepresDbGetNum"), count);

    // A position that names nothing keeps the object's representation.
    Do("GrRepresDbChangeRepres", other, ident.c_str(), 99);
    EXPECT_EQ(Bool("HasMainElemNonGenPart", other), 0u);
    // A shape can have several representations and their order is not fixed here, so each is tried
    // until one gives a sprite, type 2, as first child.
    for (int32_t i = 0; i < Int("GrRepresDbGetNumSh", ident.c_str()); ++i) {
        Do("GrRepresDbChangeRepres", other, ident.c_str(), i);
        if (Int("GetElemType", other, "/0") == 2)
            break;
    }
    EXPECT_EQ(Int("GetElemType", other, "/0"), 2);
}

// The application embedded in a window of its own, as under a host; the game's folder is the
// working folder, so that element images load.
class HostedAppTest : public EditorTest {
protected:
    // Runs after the members are built, so the application starts with the game's folder as
    // working folder.
    void SetUp() override { Do("CreateApp", 0, 1); }
    // Built after the base's temporary working folder and destroyed before it, so the folders are
    // left in reverse order. Files written by these tests need a full path into temp.
    test::ScopedWorkingDir inGame{std::string(QP2_BUILD_DIR) + "/game"};
};

TEST_F(HostedAppTest, DrivesPassesSizesAndPlay) {
    Do("SetRenderingSize", 640, 480);
    EXPECT_EQ(Int("GetRenderingSizeX"), 640);
    EXPECT_EQ(Int("GetRenderingSizeY"), 480);
    // A size that is no window's, or too large to draw (a side beyond 8192, more pixels than an 8K display's),
    // is refused.
    const int32_t refused[][2] = {{0, 300}, {300, -1}, {8193, 16}, {16, 8193}, {7680, 4321}};
    for (const auto& [width, height] : refused) {
        Do("SetRenderingSize", width, height);
        EXPECT_EQ(Int("GetRenderingSizeX"), 640) << width << " x " << height;
        EXPECT_EQ(Int("GetRenderingSizeY"), 480) << width << " x " << height;
    }
    // Exactly 8192 is still allowed, and with 16 rows the number of pixels is far below the limit.
    Do("SetRenderingSize", 8192, 16);
    EXPECT_EQ(Int("GetRenderingSizeX"), 8192);
    Do("SetRenderingSize", 640, 480);

    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t item = Int("CreateNewItemAtCoords", 5, 2, 1);
    Do("CreateGrElemCont", item, "", 0, "");
    const char* image = "Graphics/Objects/x30/seaweed/1x2-01/0001.png";
    ASSERT_GE(Int("CreateGrElemSprt", item, "/", 2, 0u, image, ""), 0);
    for (int i = 0; i < 3; ++i)
        Do("PerformAppMainLoopPass");
    // Nothing falls while the room is edited.
    EXPECT_EQ(Int("GetObjectYPos", item), 2);
    Do("KeyChar", int32_t('a'));
    constexpr int32_t kBackspace = 8;
    // Backspace steps back during play; in editing it must leave the item where it is.
    Do("KeyDown", kBackspace, 0u, 0u, 0u);
    EXPECT_EQ(Int("GetObjectXPos", item), 5);

    // A relative name would land in the game's folder, which is the working folder here.
    const std::string file = (temp.path() / "tree.txt").string();
    ASSERT_EQ(Bool("SaveRoom", file.c_str()), 1u);
    ASSERT_EQ(Bool("LoadRoom", file.c_str()), 1u);
    EXPECT_EQ(Int("GetElemType", item, "/0"), 2);
    EXPECT_EQ(Text("GetElemFileName", item, "/0"), image);

    // Nothing is checked after this point: the passes, the key and the redraw have to run through
    // with a loaded image.
    Do("InitGameMode");
    for (int i = 0; i < 3; ++i)
        Do("PerformAppMainLoopPass");
    Do("KeyDown", kBackspace, 0u, 0u, 0u);
    Do("PerformAppMainLoopPass");
    Do("CloseGameMode");
    Do("RedrawApp");
}

// The played copy takes the cell size that shows the whole room in the size the host set; the
// edited room keeps its own.
TEST_F(HostedAppTest, APlayedRoomFitsTheRenderingSize) {
    Do("SetRenderingSize", 640, 480);
    Do("CreateRoom", 32, 24, 30, 30);
    Do("InitGameMode");
    // 640 / 32 and 480 / 24 both give 20, so the copy is drawn with smaller cells than the 30 of
    // the edited room.
    EXPECT_EQ(Int("GetRoomDX"), 640 / 32);
    EXPECT_EQ(Int("GetRoomDY"), 480 / 24);
    Do("CloseGameMode");
    EXPECT_EQ(Int("GetRoomDX"), 30);

    Do("SetRenderingSize", 896, 672);
    // Called from edit mode, a restart enters play with a new copy, fitted to the new size: 896 /
    // 32 = 28.
    Do("RestartGameMode");
    EXPECT_EQ(Int("GetRoomDX"), 896 / 32);
    Do("CloseGameMode");
}

TEST_F(HostedAppTest, ABackspaceInPlayStepsTheCopyBackAndResumeKeepsIt) {
    const std::string fish = std::string(QP2_SOURCE_DIR) + "/data/Objects/Critters/SmallFish.txt";
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t critter = Int("CreateNewObject", fish.c_str());
    ASSERT_GE(critter, 0);
    const int32_t startX = Int("GetObjectXPos", critter);
    constexpr int32_t kRight = 0x27, kBackspace = 8;
    Do("InitGameMode");
    Do("KeyDown", kRight, 0u, 0u, 0u);
    for (int i = 0; i < 60; ++i)
        Do("PerformAppMainLoopPass");
    // The passes after the release let a move that has begun come to its end, so the column read
    // next is one at rest.
    Do("KeyUp", kRight, 0u, 0u, 0u);
    for (int i = 0; i < 60; ++i)
        Do("PerformAppMainLoopPass");
    const int32_t movedX = Int("GetObjectXPos", critter);
    // Had the fish not moved, the step back below would prove nothing.
    ASSERT_GT(movedX, startX);

    Do("KeyDown", kBackspace, 0u, 0u, 0u);
    // The step back is checked after one pass. How far it goes is left open, so the test asks just
    // for a smaller column.
    Do("PerformAppMainLoopPass");
    const int32_t backX = Int("GetObjectXPos", critter);
    EXPECT_LT(backX, movedX);
    // The stepped-back room is the one kept and resumed; the edited room never moved.
    Do("CloseGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), startX);
    Do("InitGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), backX);
    Do("CloseGameMode");
}

// A whole session of a host: play, step back, pause, leave, edit, resume, restart, then undo the
// edits as deep as the store goes. Play never reaches the edited room.
TEST_F(HostedAppTest, PlayPauseEditResumeRestartAndUndo) {
    const std::string fish = std::string(QP2_SOURCE_DIR) + "/data/Objects/Critters/SmallFish.txt";
    constexpr int32_t kRight = 0x27, kBackspace = 8;
    Do("CreateRoom", 21, 16, 30, 30);
    const int32_t critter = Int("CreateNewObject", fish.c_str());
    ASSERT_GE(critter, 0);
    const int32_t startX = Int("GetObjectXPos", critter);
    // Holds the key for 40 passes and waits another 40 after the release, so positions are read
    // when the fish is at rest.
    const auto swim = [&] {
        Do("KeyDown", kRight, 0u, 0u, 0u);
        for (int i = 0; i < 40; ++i)
            Do("PerformAppMainLoopPass");
        Do("KeyUp", kRight, 0u, 0u, 0u);
        for (int i = 0; i < 40; ++i)
            Do("PerformAppMainLoopPass");
    };

    Do("InitGameMode");
    swim();
    const int32_t swumX = Int("GetObjectXPos", critter);
    ASSERT_GT(swumX, startX);
    Do("KeyDown", kBackspace, 0u, 0u, 0u);
    Do("PerformAppMainLoopPass");
    EXPECT_LT(Int("GetObjectXPos", critter), swumX);
    swim();
    const int32_t playedX = Int("GetObjectXPos", critter);

    // Paused, the room does not move on a key; resumed, it plays on.
    Do("PausedGameMode", 1u);
    // The passes still run while paused, so an unchanged column shows that the pause holds the
    // room and not that time stood still.
    swim();
    EXPECT_EQ(Int("GetObjectXPos", critter), playedX);
    Do("PausedGameMode", 0u);

    // Left, edited (an edit that renews the room's starting state), resumed and stepped back: the
    // step back lands in the resumed room, not in the edited one.
    Do("CloseGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), startX);
    const int32_t rock = Int("CreateNewItemAtCoords", 15, 12, 2);
    // The new item gets a higher index than the fish, so the fish keeps its own in both rooms.
    ASSERT_GT(rock, critter);
    Do("InitGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), playedX);
    // The rock was added after this copy was made, so its index names nothing in it. That tells
    // the resumed room from the edited one.
    EXPECT_EQ(Text("GetObjectType", rock), "rot_undef");
    swim();
    const int32_t resumedX = Int("GetObjectXPos", critter);
    ASSERT_GT(resumedX, playedX);
    Do("KeyDown", kBackspace, 0u, 0u, 0u);
    Do("PerformAppMainLoopPass");
    EXPECT_LT(Int("GetObjectXPos", critter), resumedX);
    // Stepping back may not go beyond the place where play was resumed.
    EXPECT_GE(Int("GetObjectXPos", critter), playedX);
    EXPECT_EQ(Text("GetObjectType", rock), "rot_undef");

    // A restart plays the edited room as it now is.
    Do("RestartGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), startX);
    EXPECT_EQ(Text("GetObjectType", rock), "rot_item");
    swim();
    Do("CloseGameMode");
    EXPECT_EQ(Int("GetObjectXPos", critter), startX);

    const int32_t editedLevel = Int("GetWaterLevel");
    // The 25 copies just fill the store. The first holds the level from before the loop, so as
    // many undos lead back to it, and the last of them reports that no more are possible.
    for (int32_t level = 0; level < 25; ++level) {
        Do("CreateUndo");
        Do("SetWaterLevel", level);
        Do("PerformAppMainLoopPass");
    }
    int possible = 0;
    for (int i = 0; i < 25; ++i) {
        possible += int(Bool("Undo"));
        Do("PerformAppMainLoopPass");
    }
    EXPECT_EQ(possible, 24);
    EXPECT_EQ(Int("GetWaterLevel"), editedLevel);
    EXPECT_EQ(Int("GetObjectXPos", critter), startX);
    EXPECT_EQ(Text("GetObjectType", rock), "rot_item");
}

// The urchin of the sample room CrabProblem is dangerous; the glow is a player's only warning, so it
// stays, once, through whatever rebuilds the tree: with the room's own art, and drawn by construction
// commands as a room author may draw it (commands run again at every rebuild).
TEST_F(HostedAppTest, TheCrabProblemUrchinKeepsOneGlowInEditingAndPlay) {
    constexpr int32_t kBackspace = 8, kRight = 0x27;
    ASSERT_EQ(Bool("LoadRoom", "Rooms/CrabProblem.txt"), 1u);
    const int32_t urchin = Int("GetObjectAtPos", 5, 4);
    ASSERT_GE(urchin, 0);
    ASSERT_EQ(Bool("IsDangerous", urchin), 1u);
    // Walks the root's children until one has no type, and counts those whose identifier starts
    // with "dng/" and whose layer is -1. Two glows would be as wrong as none, so the count is
    // compared with 1.
    const auto glows = [&](int32_t object) {
        int count = 0;
        for (int i = 0; Int("GetElemType", object, ("/" + std::to_string(i)).c_str()) >= 0; ++i) {
            const std::string path = "/" + std::to_string(i);
            count += Text("GetElemIdent", object, path.c_str()).starts_with("dng/") &&
                     Int("GetElemLayer", object, path.c_str()) == -1;
        }
        return count;
    };
    // Takes the object through refresh, play, step back, restart and undo, counting after each. It
    // runs once for each way of drawing, and the trace says which of them failed.
    const auto keepsOneGlow = [&](const char* art) {
        SCOPED_TRACE(art);
        EXPECT_EQ(glows(urchin), 1) << "as it is";
        Do("RefreshRoomGrRepres");
        Do("RefreshGrRepres", urchin);
        EXPECT_EQ(glows(urchin), 1) << "refreshed";

        Do("InitGameMode");
        for (int i = 0; i < 3; ++i)
            Do("PerformAppMainLoopPass");
        EXPECT_EQ(glows(urchin), 1) << "played";
        Do("KeyDown", kRight, 0u, 0u, 0u);
        for (int i = 0; i < 40; ++i)
            Do("PerformAppMainLoopPass");
        Do("KeyUp", kRight, 0u, 0u, 0u);
        Do("KeyDown", kBackspace, 0u, 0u, 0u);
        Do("PerformAppMainLoopPass");
        EXPECT_EQ(glows(urchin), 1) << "stepped back";
        Do("RestartGameMode");
        Do("PerformAppMainLoopPass");
        EXPECT_EQ(glows(urchin), 1) << "restarted";
        Do("CloseGameMode");

        Do("CreateUndo");
        // Moves the urchin from row 4 to row 3. The undo swaps in the stored room, and the row is
        // checked first so that the count is made on the restored one.
        Do("MoveObject", urchin, 0, -1);
        Do("Undo");
        ASSERT_EQ(Int("GetObjectYPos", urchin), 4);
        EXPECT_EQ(glows(urchin), 1) << "undone";
    };
    keepsOneGlow("the room's own art");
    Do("CreateGeneratedGrRepres", urchin, "Stone('', 150, 80, 170)");
    // Without stored commands the second run would merely repeat the first.
    ASSERT_NE(Text("GetElemConstrCommands", urchin, "/"), "");
    keepsOneGlow("construction commands");

    // A representation made from commands in the editor glows at once.
    const int32_t stone = Int("CreateNewItemAtCoords", 2, 2, 1);
    // The mark is set before the representation is made, so the glow has to appear without a
    // refresh in between.
    Do("SetDangerous", stone, 1u);
    Do("CreateGeneratedGrRepres", stone, "Stone('', 150, 80, 170)");
    EXPECT_EQ(glows(stone), 1) << "made from commands";
}

TEST_F(HostedAppTest, ASecondApplicationAfterTheFirst) {
    Do("CreateRoom", 21, 16, 30, 30);
    Do("PerformAppMainLoopPass");
    // The handle stays usable after closing: the size reads 0, and CreateApp can start again on
    // it. The fixture closes the same interface once more at its end.
    Do("CloseApp");
    EXPECT_EQ(Int("GetRenderingSizeX"), 0);
    Do("CreateApp", 0, 1);
    Do("CreateRoom", 25, 19, 30, 30);
    Do("PerformAppMainLoopPass");
    EXPECT_GT(Int("GetRenderingSizeX"), 0);
    EXPECT_EQ(Int("GetRoomXSize"), 25);
}

TEST_F(EditorTest, CloseAppLeavesNoRoom) {
    Do("CreateRoom", 21, 16, 30, 30);
    Do("CreateUndo");
    Do("InitGameMode");
    Do("CloseApp");
    // -1 is what a new interface reports before it has a room, so closing leads back to that
    // state, even from play and with an undo copy stored.
    EXPECT_EQ(Int("GetRoomXSize"), -1);
    EXPECT_EQ(Bool("Undo"), 0u);
}

}  // namespace
