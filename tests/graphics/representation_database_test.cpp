// The representation database: built from a folder of rooms, saved, loaded and applied.
#include "graphics/representation/gr_repres_database.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_file.h"
#include "graphics/el_sprite.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "representation_fixture.h"

namespace {

// Rooms are written to disk as real files, because the database is built by scanning a folder
// rather than from rooms in memory.
class RepresDatabaseTest : public reprtest::RoomTest {
protected:
    // A room file holding one 2 x 1 item drawn with the image, a wall and a critter.
    void WriteRoom(const std::string& path, const std::string& image) {
        CRoom scene(10, 8, 30, 30);
        CRoomObject* item = AddTo(scene, rot_item, 2, 2);
        auto root = std::make_unique<CGrElContainer>();
        // The marks are cleared on the container and on its child because elements built by code
        // are rebuilt instead of saved. The image name would then not reach the file.
        root->SetAutoBuilt(false);
        root->AddElement(new CGrElSprite(image, 30, 30));
        root->GetElement(0)->SetAutoBuilt(false);
        // release hands the tree over to the representation, so root must not be used after this.
        item->GetGrRepres()->AddElement(root.release(), "");
        AddTo(scene, rot_wall, 5, 5);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        CFileStrDataStream out;
        scene.SaveToStream(out, "actRoom");
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on without the file.
        ASSERT_TRUE(out.Save(path));
    }
    CRoomObject* AddTo(CRoom& scene, int type, int x, int y) {
        auto object = std::make_unique<CRoomObject>(&scene);
        object->SetType(type);
        object->SetWeight(ow_normal);
        object->CreateShape(2, 1);
        object->GetShape()->FillRect(0, 0, 2, 1);
        // The plain pointer is taken before the move empties the unique_ptr. The room owns the
        // object from then on, and it is placed only once it belongs to the room.
        CRoomObject* view = object.get();
        scene.AddObject(std::move(object));
        scene.PlaceObjectXY(view, x, y);
        return view;
    }
    std::string ident;
};

TEST_F(RepresDatabaseTest, BuiltFromRoomsSavedLoadedAndApplied) {
    WriteRoom("Rooms/a.txt", "Graphics/Objects/x30/rock.png");
    WriteRoom("Rooms/b.txt", "Graphics/Objects/x30/rock.png");  // compatible with a's: dropped
    WriteRoom("Rooms/c.txt", "Graphics/Objects/x30/coral.png");
    WriteRoom("Rooms/_draft.txt", "Graphics/Objects/x30/draft.png");  // ignored by name
    // Entries are looked up by the ident of the shape, so this must be filled exactly as in AddTo
    // to get the same key.
    CShape shape(2, 1);
    shape.FillRect(0, 0, 2, 1);
    ident = shape.GetIdent();

    std::unique_ptr<CGrRepresDatabase> db = BuildGrRepresDatabase("Rooms/*.txt");
    ASSERT_NE(db, nullptr);
    // The flag is global, so a build that left it on would stop later images from loading.
    EXPECT_FALSE(g_SkipImageLoading);
    EXPECT_EQ(db->GetCount(), 2);  // no walls, no duplicates, no drafts
    ASSERT_EQ(db->GetNum(ident), 2);
    // Nothing is checked for null on this chain, so the index must be below GetNum. That is why
    // the counts are asserted before each use.
    auto imageOf = [&](CGrRepresDatabase& d, int i) {
        return d.GetRepres(ident, i)->RootContainer()->GetElement(0)->AsGrElSprite()->GetFileName();
    };
    EXPECT_EQ(imageOf(*db, 0), "Graphics/Objects/x30/rock.png");
    EXPECT_EQ(imageOf(*db, 1), "Graphics/Objects/x30/coral.png");
    // An index past the end and an unknown ident both give null rather than failing.
    EXPECT_EQ(db->GetRepres(ident, 2), nullptr);
    EXPECT_EQ(db->GetRepres("unknown", 0), nullptr);
    EXPECT_EQ(db->GetNum("unknown"), 0);

    ASSERT_TRUE(SaveGrRepresDatabase("db.txt", db.get()));
    {
        CFileStrDataStream file;
        ASSERT_TRUE(file.Load("db.txt"));
        EXPECT_EQ(file.version, g_DataFileVersion);  // a data file of the current version
    }
    std::unique_ptr<CGrRepresDatabase> loaded = LoadGrRepresDatabase("db.txt");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetNum(ident), 2);
    EXPECT_EQ(imageOf(*loaded, 0), "Graphics/Objects/x30/rock.png");
    EXPECT_EQ(imageOf(*loaded, 1), "Graphics/Objects/x30/coral.png");
    EXPECT_EQ(LoadGrRepresDatabase("missing.txt"), nullptr);

    // Applying one: the object gets a copy of its own, with itself as owner.
    CRoomObject* target = AddItem(ow_normal, 4, 4, 2, 1);
    target->grRepres = std::make_unique<CGrRepresentation>(*loaded->GetRepres(ident, 1), target);
    target->GetGrRepres()->Rebuild();
    CGrRepresentation& applied = *target->GetGrRepres();
    EXPECT_EQ(applied.owner, target);
    ASSERT_NE(applied.RootContainer(), nullptr);
    EXPECT_EQ(applied.RootContainer()->GetElement(0)->AsGrElSprite()->GetFileName(), "Graphics/Objects/x30/coral.png");
    // The element tree was copied, not shared, so changing the object leaves the database entry as
    // it was and the entry can be applied again.
    EXPECT_NE(applied.grElem, loaded->GetRepres(ident, 1)->grElem);
}

TEST_F(RepresDatabaseTest, TheScanStopsAtARoomThatDoesNotLoad) {
    WriteRoom("Rooms/a.txt", "Graphics/Objects/x30/rock.png");
    std::filesystem::create_directories("Rooms");
    {
        CFileStrDataStream broken;
        // An empty stream makes a file that exists but holds no room. The scan ends there, so only
        // a.txt counts and the good c.txt after it is never added.
        ASSERT_TRUE(broken.Save("Rooms/b.txt"));
    }
    WriteRoom("Rooms/c.txt", "Graphics/Objects/x30/coral.png");
    // A bare folder name works here as well, without the *.txt pattern used in the test above.
    std::unique_ptr<CGrRepresDatabase> db = BuildGrRepresDatabase("Rooms");
    EXPECT_EQ(db->GetCount(), 1);
}

}  // namespace
