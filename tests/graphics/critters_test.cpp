// The built-in critter trees and their animation tables: bodies, slides, flips, glows, deaths and
// faces, in the ordinary and the VR look. Frames need not exist: a missing folder gives an empty set
// that still animates, and the element keeps its folder.
#include <gtest/gtest.h>

#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/load_flags.h"
#include "graphics/representation/gr_representation.h"
#include "graphics/transform.h"
#include "representation_fixture.h"

namespace {

using reprtest::Body;
using reprtest::ParamAt;

// Both looks share this folder: VR art differs by a prefix in the name below it, and the turtle
// uses its ordinary folders in VR too.
const std::string kArt = "Graphics/Critters/x30/";

class CrittersTest : public reprtest::RoomTest {
protected:
    // Returns the critter's own representation, so the reference stays usable while the tree below
    // it is rebuilt. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    CGrRepresentation& Built(CCritter* critter) {
        critter->GetGrRepres()->Rebuild();
        EXPECT_NE(critter->GetGrRepres()->grElem, nullptr);
        return *critter->GetGrRepres();
    }
    // Keeps the room's clock equal to the start time of the state, so code that reads the clock
    // and code that is handed the time agree.
    void Start(CGrRepresentation& r, int state, int dir, int duration, int time) {
        room->gameTime = time;
        r.StartAnimStateDir(state, dir, duration, time);
    }
    // Looks the face up afresh on each call, because some states drop it and others bring it back.
    // Gives null when there is no such element or it is not a sprite set.
    CGrElSpriteSet* Face(CGrRepresentation& r) {
        CGrElement* face = r.BodyContainer()->GetElement(r.faceElemInd);
        return face ? face->AsGrElSpriteSet() : nullptr;
    }
    // Reads the value as it was last set, without moving any animator. For fish and crabs it is 1
    // or -1; the snail keeps a rotation angle in radians in the same place.
    float FlipX(CGrRepresentation& r) { return r.grElem->GetTransform(r.flipScaleInd)->GetParam(0).PeekValue(); }
};

struct STreeCase {
    ECritterType type;
    bool vr;
    const char* body;
    int frames;
    const char* face;  // null: none
};

TEST_F(CrittersTest, EveryKindGetsItsTree) {
    // clang-format off
    const STreeCase cases[] = {
        {ct_small_fish,  false, "SmallFish/Idle-body",    36, "SmallFish/Idle-face"},
        {ct_small_fish,  true,  "SmallFish/VR-Idle-body", 12, "SmallFish/VR-Idle-face"},
        {ct_big_fish,    true,  "BigFish/VR-Idle-body",   13, "BigFish/VR-Idle-face"},
        {ct_seahorse,    false, "Seahorse/Idle",          36, nullptr},
        {ct_sea_turtle,  true,  "Turtle/Idle-body",       36, "Turtle/Idle-face"},
        {ct_small_crab,  false, "SmallCrab/Sit",          11, nullptr},  // not active: it sits
        {ct_big_crab,    true,  "BigCrab/VR-Sit",         6,  nullptr},
        {ct_snail,       false, "Snail/Walk-l",           18, nullptr},  // critters look left at first
        {ct_snail,       true,  "Snail/VR-Walk-l",        12, nullptr},
    };
    // clang-format on
    for (const STreeCase& c : cases) {
        SCOPED_TRACE(c.body);
        SetVr(c.vr);
        CGrRepresentation& r = Built(AddCritter(c.type, 3, 3));
        CGrElSpriteSet* body = Body(r);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetPath(), kArt + c.body);
        // The last frame is part of the range, hence the + 1: frames 0 to 35 would count as 36.
        EXPECT_EQ(body->GetTo() - body->GetFrom() + 1, c.frames);
        if (c.face) {
            ASSERT_NE(Face(r), nullptr);
            EXPECT_EQ(Face(r)->GetPath(), kArt + c.face);
        } else {
            EXPECT_EQ(r.faceElemInd, -1);
        }
        // The glow is the root's second child, whatever the kind. Its layer, -1, is the lowest
        // that a critter uses here, and it is drawn additively, so it brightens what lies under
        // it.
        CGrElement* glow = r.RootContainer()->GetElement(1);
        ASSERT_NE(glow->AsGrElSprite(), nullptr);
        EXPECT_EQ(glow->GetLayer(), -1);
        EXPECT_TRUE(glow->AsGrElSprite()->DrawingAditive());
    }
    // Kinds without a built-in tree stay without one.
    EXPECT_EQ(AddCritter(ct_fish_swarm, 8, 8)->GetGrRepres()->grElem, nullptr);
}

TEST_F(CrittersTest, FishScaleByTheCellButCrabsDoNot) {
    EXPECT_TRUE(Built(AddCritter(ct_big_fish, 2, 2)).BodyContainer()->IsCached());
    EXPECT_FALSE(Built(AddCritter(ct_small_crab, 4, 2)).BodyContainer()->IsCached());
}

TEST_F(CrittersTest, ABigCrabBlinksLessWhenBuiltActive) {
    CCritter* crab = AddCritter(ct_big_crab, 2, 2);
    CGrRepresentation& idle = Built(crab);
    CGrTransform* blink = idle.grElem->GetTransform(idle.blinkTransfInd);
    EXPECT_FLOAT_EQ(blink->GetParam(3).GetMax(), 1.7f);
    // The blink range is chosen while the tree is built, so the crab must become active first and
    // the old tree must be dropped before building again. Both references name the same
    // representation; only the elements and transforms below it are new, so the blink is looked up
    // again.
    room->activeCritter = crab;
    crab->GetGrRepres()->ResetGrElem();
    CGrRepresentation& active = Built(crab);
    blink = active.grElem->GetTransform(active.blinkTransfInd);
    EXPECT_FLOAT_EQ(blink->GetParam(3).GetMax(), 1.5f);
    EXPECT_EQ(Body(active)->GetPath(), kArt + "BigCrab/Walk");  // the active crab stands
}

TEST_F(CrittersTest, AFishKeepsItsFinBeatFromIdleToMovingAndRestartsTurns) {
    CCritter* fish = AddCritter(ct_small_fish, 5, 5);
    CGrRepresentation& r = Built(fish);
    Start(r, as_none, dir_none, 0, 100);
    CGrElSpriteSet* body = Body(r);
    CAnimator* idle = body->GetAnimator();
    EXPECT_FLOAT_EQ(idle->GetPeriod(), 150.0f);
    Start(r, as_moving_freely, dir_left, 20, 130);
    // The same animator, three times as fast: its period drops from 150 to 50 without the set
    // being replaced, so the fins do not start over when the fish sets off.
    EXPECT_EQ(body->GetAnimator(), idle);  // the same set goes on
    EXPECT_FLOAT_EQ(idle->GetPeriod(), 50.0f);
    CGrTransform& move = *r.grElem->GetTransform(r.movTranslInd);
    // The fish already belongs to the cell it moves into, and the slide runs the offset down to
    // zero. Moving left, it starts one cell (30) to the right, and after 10 of 20 ticks 15 is
    // left.
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 130), 30.0f);  // from the cell on its right
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 140), 15.0f);

    Start(r, as_turning, dir_none, 13, 200);
    // The state changes the folder of the existing body set in place, so the pointer taken earlier
    // still serves.
    EXPECT_EQ(body->GetPath(), kArt + "SmallFish/Turn");
    EXPECT_EQ(r.faceElemInd, -1);  // turning shows no face
    // The same state again, and this time it must begin anew: a turn plays from its own start,
    // unlike the fin beat, which carries on.
    Start(r, as_turning, dir_none, 13, 300);
    EXPECT_EQ(body->GetAnimator()->GetStartTime(), 300);
    Start(r, as_none, dir_none, 0, 320);
    EXPECT_NE(Face(r), nullptr);  // the face is back
}

TEST_F(CrittersTest, PushingShowsPushArtOnlySideways) {
    CCritter* turtle = AddCritter(ct_sea_turtle, 5, 5);
    CGrRepresentation& r = Built(turtle);
    // Pushing up or down keeps the idle folder and only sets the pace; the push folder comes with
    // a sideways direction.
    Start(r, as_pushing, dir_up, 20, 10);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "Turtle/Idle-body");
    EXPECT_FLOAT_EQ(Body(r)->GetAnimator()->GetPeriod(), 75.0f);
    Start(r, as_pushing, dir_right, 20, 40);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "Turtle/Push-body");
    EXPECT_EQ(Face(r)->GetPath(), kArt + "Turtle/Push-face");

    CCritter* seahorse = AddCritter(ct_seahorse, 8, 5);
    CGrRepresentation& h = Built(seahorse);
    // The seahorse keeps its idle folder even when it pushes sideways.
    Start(h, as_pushing, dir_right, 20, 60);
    EXPECT_EQ(Body(h)->GetPath(), kArt + "Seahorse/Idle");
}

TEST_F(CrittersTest, FishAreMirroredByTheirLookInEveryState) {
    CCritter* fish = AddCritter(ct_big_fish, 5, 5);
    fish->lookDir = dir_right;
    CGrRepresentation& r = Built(fish);
    EXPECT_FLOAT_EQ(FlipX(r), 1.0f);
    fish->lookDir = dir_left;
    // The direction argument is dir_none, so the mirroring can come only from lookDir, which is
    // applied whatever the state number.
    Start(r, 99, dir_none, 0, 10);  // a state outside the tables still flips
    EXPECT_FLOAT_EQ(FlipX(r), -1.0f);
}

TEST_F(CrittersTest, DyingLeavesASkeletonThatFadesInTheLastThird) {
    CCritter* fish = AddCritter(ct_small_fish, 5, 5);
    CGrRepresentation& r = Built(fish);
    Start(r, as_dying, dir_none, 30, 100);
    // An index of -1 means that no skeleton was added; the lookup on the next line relies on a
    // real one.
    ASSERT_NE(r.extraElemInd, -1);
    CGrElement* skeleton = r.RootContainer()->GetElement(r.extraElemInd);
    ASSERT_NE(skeleton->AsGrElSprite(), nullptr);
    EXPECT_EQ(skeleton->AsGrElSprite()->GetFileName(), kArt + "SmallFish/s-skel");
    EXPECT_EQ(skeleton->GetLayer(), -1);
    // The fade is appended to the body container's transforms, so it is the last one. Half-way
    // through the 30 ticks, at 115, its parameter 3 has come down to 0.5.
    CGrTransform* bodyFade = r.BodyContainer()->GetTransform(r.BodyContainer()->GetTransformsCount() - 1);
    EXPECT_FLOAT_EQ(ParamAt(*bodyFade, 3, 115), 0.5f);

    Start(r, as_dead, dir_none, 150, 130);
    CGrTransform* fade = skeleton->GetTransform(0);
    ASSERT_NE(fade, nullptr);
    // The fade takes the last third: 150 / 3 = 50 ticks, starting at 130 + 150 - 50 = 230.
    EXPECT_EQ(fade->GetAnimator()->GetStartTime(), 230);
    EXPECT_FLOAT_EQ(fade->GetAnimator()->GetPeriod(), 50.0f);
    Start(r, as_dead, dir_none, 10, 400);
    // The third is rounded down and counted back from the end: 10 / 3 gives 3, so the start is 400
    // + 10 - 3 = 407. The second death appends its own fade, which is why it is found at index 1.
    EXPECT_EQ(skeleton->GetTransform(1)->GetAnimator()->GetStartTime(), 407);
    EXPECT_FLOAT_EQ(skeleton->GetTransform(1)->GetAnimator()->GetPeriod(), 3.0f);
}

TEST_F(CrittersTest, DeathWithoutASkeletonAndTheTurtleChangeNothing) {
    for (ECritterType type : {ct_small_fish, ct_small_crab, ct_snail}) {
        CGrRepresentation& r = Built(AddCritter(type, 5, 5));
        const int children = r.RootContainer()->GetElemsCount();
        // Death is entered here without dying first, so there is no skeleton to fade and the state
        // must not add one.
        Start(r, as_dead, dir_none, 150, 10);  // after a script's SetDead, say: no skeleton
        EXPECT_EQ(r.RootContainer()->GetElemsCount(), children);
        EXPECT_EQ(r.extraElemInd, -1);
    }
    CGrRepresentation& turtle = Built(AddCritter(ct_sea_turtle, 7, 7));
    const int children = turtle.RootContainer()->GetElemsCount();
    Start(turtle, as_dying, dir_none, 30, 10);
    EXPECT_EQ(turtle.RootContainer()->GetElemsCount(), children);
    // The turtle gets neither a skeleton nor a fade on its body, even from the dying state.
    EXPECT_EQ(turtle.BodyContainer()->GetTransformsCount(), 0);
}

TEST_F(CrittersTest, ActivationRestartsTheGlowAndDeactivationRunsItOut) {
    // Gives the set real frames, since the test goes on to compare the two ends of the current
    // frame's range.
    WriteFrames(kArt + "SmallCrab/Sit", 11, 4);
    CCritter* crab = AddCritter(ct_small_crab, 5, 5);
    CGrRepresentation& r = Built(crab);
    CGrTransform* glow = r.GlowTransform();
    ASSERT_NE(glow, nullptr);
    // A period of 0 means the animator stands still. The transform exists from the start, and
    // activation and deactivation only retime it, so one pointer serves the whole test.
    EXPECT_FLOAT_EQ(glow->GetAnimator()->GetPeriod(), 0.0f);  // dark while inactive
    Start(r, as_activated, dir_none, 40, 100);
    EXPECT_FLOAT_EQ(glow->GetAnimator()->GetPeriod(), 100.0f);
    EXPECT_TRUE(glow->GetAnimator()->IsCyclic());
    // It stands up: "Sit" backwards over the duration.
    EXPECT_EQ(Body(r)->GetPath(), kArt + "SmallCrab/Sit");
    EXPECT_FLOAT_EQ(Body(r)->GetAnimator()->GetPeriod(), 40.0f);
    // A range whose minimum is above its maximum plays backward: as k goes from 0 to 1, the frame
    // goes from the last to the first.
    EXPECT_GT(Body(r)->GetCurrentFrameValue().GetMin(), Body(r)->GetCurrentFrameValue().GetMax());
    Start(r, as_deactivated, dir_none, 0, 200);
    // Without the cycle the glow runs through once in 30 ticks and then holds its end value, and
    // the blink is taken out of its cycle as well.
    EXPECT_FLOAT_EQ(glow->GetAnimator()->GetPeriod(), 30.0f);
    EXPECT_FALSE(glow->GetAnimator()->IsCyclic());
    CGrTransform* blink = r.grElem->GetTransform(r.blinkTransfInd);
    EXPECT_FALSE(blink->GetAnimator()->IsCyclic());
}

TEST_F(CrittersTest, CrabsFaceTheirMoveAndJump) {
    WriteFrames(kArt + "BigCrab/Jump-2", 25, 4);
    CCritter* crab = AddCritter(ct_big_crab, 5, 5);
    CGrRepresentation& r = Built(crab);
    Start(r, as_moving_freely, dir_left, 20, 10);
    EXPECT_FLOAT_EQ(FlipX(r), -1.0f);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "BigCrab/Walk");
    Start(r, as_none, dir_none, 0, 30);
    EXPECT_FLOAT_EQ(FlipX(r), 1.0f);
    EXPECT_EQ(r.grElem->GetTransform(r.movTranslInd)->GetAnimator(), nullptr);  // stands still

    Start(r, as_moving_freely, dir_up, 20, 40);  // carried up: sits while it slides from below
    EXPECT_EQ(Body(r)->GetPath(), kArt + "BigCrab/Sit");
    // Parameter 1 is the vertical offset and grows downwards, so +30 puts the crab one cell below
    // its new place at the start.
    CGrTransform& move = *r.grElem->GetTransform(r.movTranslInd);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 40), 30.0f);

    Start(r, as_jumping_off, dir_left, 20, 100);
    EXPECT_FLOAT_EQ(FlipX(r), 1.0f);  // faces away from the drop
    // Of the 25 frames a jump off uses 12 to 24, played backward over the 20 ticks of the state.
    EXPECT_EQ(Body(r)->GetFrom(), 12);
    EXPECT_EQ(Body(r)->GetTo(), 24);
    EXPECT_FLOAT_EQ(Body(r)->GetAnimator()->GetPeriod(), 20.0f);
    EXPECT_GT(Body(r)->GetCurrentFrameValue().GetMin(), Body(r)->GetCurrentFrameValue().GetMax());
    Start(r, as_jumping_down, dir_right, 20, 120);
    EXPECT_FLOAT_EQ(FlipX(r), -1.0f);
    // The offset is negative this time: the crab starts one cell above its place and drops into
    // it. It faces left although the direction is right, again opposite to the move.
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 120), -30.0f);

    // The look is switched without a rebuild; the next state picks the VR folder and its own,
    // shorter frame range by itself.
    SetVr(true);
    Start(r, as_jumping_side, dir_right, 20, 200);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "BigCrab/VR-Jump-2");
    EXPECT_EQ(Body(r)->GetFrom(), 6);
    EXPECT_EQ(Body(r)->GetTo(), 12);
}

TEST_F(CrittersTest, SnailsTurnByTheirSurfaceAndSlideAroundCorners) {
    CCritter* snail = AddCritter(ct_snail, 5, 5);
    CGrRepresentation& r = Built(snail);
    const struct {
        int stick;
        // The angles are not reduced to one turn: 450 draws like 90, and 360 is the upright snail
        // on the floor. A snail that sticks to nothing is turned like one on the ceiling.
        float degrees;
    } angles[] = {{dir_up, 180}, {dir_left, 270}, {dir_right, 450}, {dir_none, 180}, {dir_down, 360}};
    for (const auto& a : angles) {
        snail->stickDir = a.stick;
        Start(r, as_none, dir_none, 0, 10);
        EXPECT_NEAR(r.grElem->GetTransform(r.flipScaleInd)->GetParam(0).PeekValue(), a.degrees * 0.017453292f, 1e-5);
    }
    snail->stickDir = dir_down;
    snail->lookDir = dir_right;
    // No direction is passed, so the way round the corner comes from stickDir and lookDir. On the
    // floor and looking right, the snail starts one cell to the left and one below; looking left
    // mirrors the horizontal part.
    Start(r, as_rotating_outer, dir_none, 30, 100);
    CGrTransform& move = *r.grElem->GetTransform(r.movTranslInd);
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 100), -30.0f);
    EXPECT_FLOAT_EQ(ParamAt(move, 1, 100), 30.0f);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "Snail/Outer-r");
    snail->lookDir = dir_left;
    Start(r, as_rotating_outer, dir_none, 30, 200);
    EXPECT_FLOAT_EQ(ParamAt(move, 0, 200), 30.0f);

    // The face state outlasts the state it was set in: the walk started next picks the talking
    // folder, while the turn from the player below keeps its plain one.
    r.SetFaceState(fcs_talk);
    Start(r, as_moving_freely, dir_left, 20, 300);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "Snail/Walk-l-talk");
    Start(r, as_turning_to_player, dir_none, 25, 400);
    // Turning to the player ends at frame 8 and turning back begins at frame 9, so the two
    // movements share no frame.
    EXPECT_EQ(Body(r)->GetTo(), 8);
    Start(r, as_turning_from_player, dir_none, 15, 500);
    EXPECT_EQ(Body(r)->GetFrom(), 9);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "Snail/Turn-turn-pl-l");
}

TEST_F(CrittersTest, FacesFollowTalkingAndTheLook) {
    CCritter* fish = AddCritter(ct_small_fish, 5, 5);
    CGrRepresentation& r = Built(fish);
    Start(r, as_none, dir_none, 0, 10);
    // Takes effect at once, without a new animation state: the folder and the pace of the face
    // change right here.
    r.SetFaceState(fcs_talk);
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/Idle-face-talk");
    EXPECT_FLOAT_EQ(Face(r)->GetAnimator()->GetPeriod(), 150.0f);
    CAnimator* talking = Face(r)->GetAnimator();
    // Pushing upwards has no push art, so the face folder stays the same and its animator must be
    // left alone, or the mouth would jump in mid-word.
    Start(r, as_pushing, dir_up, 20, 30);  // still the idle talk, not restarted
    EXPECT_EQ(Face(r)->GetAnimator(), talking);
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/Idle-face-talk");
    Start(r, as_pushing, dir_right, 20, 60);
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/Push-face-talk");
    r.SetFaceState(fcs_none);
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/Push-face");
    // A silent face does not animate; a period of 0 holds it on one frame.
    EXPECT_FLOAT_EQ(Face(r)->GetAnimator()->GetPeriod(), 0.0f);
    // The snail reads this same value as talking, so the kinds do not share one rule for it.
    r.SetFaceState(2);  // neither value: fish faces stay
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/Push-face");

    // The turtle keeps its face towards the background; fish lose it.
    CGrRepresentation& turtle = Built(AddCritter(ct_sea_turtle, 8, 8));
    Start(turtle, as_turning_to_bg, dir_none, 25, 100);
    EXPECT_NE(Face(turtle), nullptr);

    // In VR a talking turtle keeps the ordinary folders; a small fish talks in VR with 12 frames.
    SetVr(true);
    // The face state may be set before the animation state; Start then builds the face from both.
    turtle.SetFaceState(fcs_talk);
    Start(turtle, as_none, dir_none, 0, 200);
    EXPECT_EQ(Face(turtle)->GetPath(), kArt + "Turtle/Idle-face-talk");
    EXPECT_FLOAT_EQ(Face(turtle)->GetAnimator()->GetPeriod(), 300.0f);
    r.SetFaceState(fcs_talk);
    Start(r, as_none, dir_none, 0, 210);
    EXPECT_EQ(Face(r)->GetPath(), kArt + "SmallFish/VR-Idle-face-talk");
    EXPECT_EQ(Face(r)->GetTo(), 11);
}

TEST_F(CrittersTest, CrabsAndSnailsTalkWithTheirBody) {
    CCritter* crab = AddCritter(ct_small_crab, 5, 5);
    CGrRepresentation& r = Built(crab);
    Start(r, as_none, dir_none, 0, 10);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "SmallCrab/Sit");
    // With the animator stopped, the offset picks the frame: 1 is the end of the folder, where the
    // crab is down, and 0 further below is the first frame of the walk.
    EXPECT_FLOAT_EQ(Body(r)->GetAnimator()->GetOffset(), 1.0f);  // last frame: sits
    r.SetFaceState(fcs_talk);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "SmallCrab/talk-inactive");
    // Becoming active changes nothing by itself; the state started next chooses between the active
    // and the inactive folders.
    room->activeCritter = crab;
    Start(r, as_none, dir_none, 0, 20);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "SmallCrab/talk");
    r.SetFaceState(fcs_none);
    EXPECT_EQ(Body(r)->GetPath(), kArt + "SmallCrab/Walk");
    EXPECT_FLOAT_EQ(Body(r)->GetAnimator()->GetOffset(), 0.0f);

    CCritter* snail = AddCritter(ct_snail, 8, 8);
    CGrRepresentation& s = Built(snail);
    s.SetFaceState(2);  // any face state but none talks
    Start(s, as_looking_at_player, dir_none, 0, 30);
    EXPECT_EQ(Body(s)->GetPath(), kArt + "Snail/look-to-pl-face-l-talk");
    EXPECT_EQ(Body(s)->GetTo(), 35);
    EXPECT_FLOAT_EQ(Body(s)->GetAnimator()->GetPeriod(), 100.0f);
    SetVr(true);
    // The face state set before the switch to VR still holds, so the snail goes straight to the
    // talking VR folder.
    Start(s, as_none, dir_none, 0, 40);
    EXPECT_EQ(Body(s)->GetPath(), kArt + "Snail/vr-idle-talk-l");
}

}  // namespace

namespace {

class CritterTreeEditsTest : public reprtest::RoomTest {};

// Scripts may replace or strip a critter's tree: every state then changes what it can and no more.
TEST_F(CritterTreeEditsTest, BuildersToleratePartialTrees) {
    for (ECritterType type : {ct_small_fish, ct_seahorse, ct_sea_turtle, ct_big_crab, ct_snail}) {
        CCritter* critter = AddCritter(type, 3, 3);
        CGrRepresentation& r = *critter->GetGrRepres();
        r.Rebuild();
        r.RootContainer()->RemoveElement(1);              // no glow
        r.BodyContainer()->RemoveElement(r.bodyElemInd);  // no body
        r.SetFaceState(fcs_talk);
        // No single state has an expectation of its own: the loop passes when none of the numbers
        // from -1 to 31 trips over the removed elements.
        for (int state = -1; state <= 31; ++state)
            r.StartAnimStateDir(state, dir_left, 20, 100 + state);
        auto sprite = std::make_unique<CGrElSprite>();
        sprite->SetAutoBuilt(false);
        r.grElem->RemoveTransforms();
        // The representation holds its root through a raw pointer and owns it, so the old tree is
        // deleted by hand, and release() hands the sprite over without leaving a second owner.
        delete r.grElem;
        r.grElem = sprite.release();  // a root that is no container at all
        for (int state = -1; state <= 31; ++state)
            r.StartAnimStateDir(state, dir_right, 20, 200 + state);
        // The states must leave a foreign root in place rather than put a new tree there.
        EXPECT_NE(r.grElem->AsGrElSprite(), nullptr);
    }
}

TEST_F(CritterTreeEditsTest, ACellSizeChangeRebuildsTheSameTree) {
    CCritter* fish = AddCritter(ct_big_fish, 3, 3);
    CGrRepresentation& r = *fish->GetGrRepres();
    r.Rebuild();
    // Counted before the size changes, so that elements left over from an earlier build would show
    // up as a higher number.
    const int children = r.RootContainer()->GetElemsCount();
    const int bodyChildren = r.BodyContainer()->GetElemsCount();
    SetCellSize(45);
    // Repeated on purpose: a rebuild that added to the tree instead of replacing it would grow the
    // counts with every round.
    for (int i = 0; i < 10; ++i)
        r.Rebuild();
    EXPECT_EQ(r.RootContainer()->GetElemsCount(), children);
    EXPECT_EQ(r.BodyContainer()->GetElemsCount(), bodyChildren);
    EXPECT_TRUE(r.BodyContainer()->IsCached());
}

}  // namespace
