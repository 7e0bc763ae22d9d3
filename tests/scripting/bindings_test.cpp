// The script API as scripts see it: names, values, nil and freed objects, ownership.
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/image.h"
#include "graphics/representation/gr_representation.h"
#include "host_fixture.h"
#include "room/model/critter.h"

namespace {

using test::HostTest;

// Gives each test a room with one fish and one item. Tests drive the API with Lua chunks through
// Run and read a Lua expression back as text through Global, so numbers, booleans and nil are all
// compared as strings.
class BindingsTest : public HostTest {
protected:
    // The room comes before the objects that go into it. Its argument is the room time at which it
    // starts, here 50.
    void SetUp() override {
        HostTest::SetUp();
        MakeRoom(50);
        fish = AddFish("fish", 1, 1);
        box = AddItem("box", 4, 2);
    }

    // The error text of a Lua chunk that must fail, "" when it runs.
    std::string ErrorOf(const std::string& code) {
        // The pcall keeps the error out of the host's reports and turns it into a value. The code
        // becomes a function body, so it may start with "return", and it stays on one line, so
        // errors in it carry line number 1. The and/or form works because an empty string counts
        // as true in Lua.
        Run("local ok, err = pcall(function() " + code + " end) __error = ok and '' or tostring(err)");
        return Global("__error");
    }

    // Both objects belong to the room. The pointers dangle once the room is replaced or a removed
    // object is destroyed.
    CCritter* fish = nullptr;
    CRoomObject* box = nullptr;
};

// name=value pairs of the whole table.
const char* kEnums =
    "fcs_none=0 fcs_talk=1 OnMoveBegin=0 OnMoveEnd=1 OnMoveStart=2 OnMoveStop=3 OnFallBegin=4 OnFallEnd=5 "
    "OnFallStart=6 OnFallStop=7 OnInit=8 OnDisappear=9 OnStarCollect=10 OnWaterEntered=11 OnWaterLeft=12 "
    "CheckMovement=13 OnSuccessfullMoveAttempt=14 OnUnsuccessfullMoveAttempt=15 OnActivate=16 OnDeactivate=17 "
    "OnLeavingMove=18 OnTurn=19 OnDeath=20 OnStableState=21 OnQuietState=22 OnLoad=23 OnStart=24 OnUndo=25 "
    "OnRestart=26 OnQuit=27 OnLost=28 OnTalkBegin=29 OnTalkEnd=30 OnIdleChitChat=31 OnGenericStar=32 "
    "OnGenericExit=33 OnGenericDeath=34 at_linear=1 at_sinus=2 tb_tile=0 tb_stretch=1 bt_undef=0 bt_normal=1 "
    "bt_count=2 as_none=0 as_init=1 as_turning=2 as_moving_freely=3 as_pushing=4 as_falling=5 as_jumping_up=7 "
    "as_jumping_up_pushing=8 as_jumping_side=9 as_jumping_side_pushing=10 as_rotating_inner=14 "
    "as_rotating_outer=15 as_crawl_up_freely=18 as_crawl_up_pushing=19 as_crawl_up_pushing_up=20 "
    "as_crawl_up_pushing_side=21 fs_none=0 fs_down=1 fs_down_air=2 fs_down_heavy=3 fs_up=4 fs_count=5 dir_none=0 "
    "dir_left=1 dir_right=2 dir_up=3 dir_down=4 dir_count=5 ct_undef=0 ct_small_fish=1 ct_big_fish=2 "
    "ct_seahorse=3 ct_fish_swarm=4 ct_sea_turtle=5 ct_small_crab=6 ct_big_crab=7 ct_snake=8 ct_snail=9 "
    "ct_seagull=10 ct_count=11 cc_undef=0 cc_fish=1 cc_crab=2 cc_snake=3 cc_snail=4 cc_seagull=5 cc_count=6 "
    "rot_undef=0 rot_wall=1 rot_item=2 rot_critter=3 rot_count=4 ow_undef=0 ow_none=1 ow_static=2 ow_swim=3 "
    "ow_floating=4 ow_neutral=5 ow_normal=6 ow_heavy=7 ow_count=8";

// The pattern splits the list into pairs, so "as_jumping_up=7" compares Enums.as_jumping_up with
// 7. A wrong value is collected by name, while a missing name raises an error that ends the loop
// and leaves count below 105. The count also catches a pattern that matches too little, which
// would otherwise leave `wrong` empty and pass.
TEST_F(BindingsTest, AllEnumValuesAreReachableAndMissingNamesAreErrors) {
    Run(std::string("count, wrong = 0, '' for name, value in string.gmatch('") + kEnums +
        "', '(%w[%w_]*)=(%d+)') do count = count + 1 "
        "if Enums[name] ~= tonumber(value) then wrong = wrong .. name .. ' ' end end");
    EXPECT_EQ(Global("count"), "105");
    EXPECT_EQ(Global("wrong"), "");
    // An unknown name raises an error instead of giving nil, so a misspelt constant fails where it
    // is used.
    EXPECT_NE(ErrorOf("return Enums.at_undef").find("no static 'at_undef' in class 'Enums'"), std::string::npos);
    // Looked up twice, because a failed lookup must not change what the next one gives.
    EXPECT_EQ(ErrorOf("return Enums.as_pushed"), ErrorOf("return Enums.as_pushed"));
    EXPECT_NE(ErrorOf("return Enums.as_pushed"), "");
    // select('#') counts results, so 0 means that print returns nothing at all; a returned nil
    // would count as 1.
    Run("printed = select('#', print('nothing to see'))");
    EXPECT_EQ(Global("printed"), "0");
}

// Every class of the script API with every name that scripts call on it, as the script API gives
// them (a derived class lists its own names; its base's names reach it through the base).
const char* kBoundClasses[] = {
    "CProfile: IsRoomSolved",
    "CColor: GetR GetG GetB GetA ToInt BlendWith IsMoreThanOne IsZero IsAZero AtMostOne LowerForOne LowerAForOne",
    "CTextStyle: GetTextWidth GetTextHeight",
    "CVector2: Dot Magnitude MagnitudeSquared Normalize Perp",
    "CTransform2D: LoadIdentity Translate RotateDeg RotateRad Scale",
    "CImage: Create GetBits BitsChanged GetWidth GetHeight FillRect Blt BltTransform",
    "CSpriteSet: SetIdent GetIdent CompareIdent Reg UnReg GetRegCount GetFramesCount GetFrame GetBlendedFrame",
    "CAnimableValue: Changed SetK",
    "CAnimableFloat: SetK GetValue SetValue AddValue GetMin SetMin GetMax SetMax SetMinMax Load Save",
    "CAnimator: Init SetType GetType AddValue SetTime GetValueK ComputeK DistributeK GetStartTime SetStartTime "
    "GetPeriod SetPeriod ChangePeriod GetSpeed SetSpeed ChangeSpeed IsRunning IsStopped Stop SetCyclic IsCyclic "
    "SetOffset GetOffset",
    "CGrElement: Init GetType AsGrElContainer AsGrElSprite AsGrElSpriteSet GetId SetId SetLayer GetLayer "
    "GetTransformsCount AddTransform RemoveTransform RemoveTransforms GetTransform SomeTransformChanged",
    "CGrElSpriteSet: Init GetType AsGrElSpriteSet LoadSpriteSet GetPath GetCurrentFrame SetCurrentFrame SetAnimation "
    "ChangeAnimation StopAnimation GetAnimator AnimSSChange AnimSSSet DisableBlending GetBlendLimit SetBlendLimit "
    "DrawAditive DrawingAditive",
    "CGrElSprite: Init GetType AsGrElSprite LoadSprite ChangeSprite GetFileName DrawAditive DrawingAditive",
    "CGrElContainer: GetType AsGrElContainer SomeTransformChanged GetElemsCount AddElement RemoveElement "
    "RemoveElements GetElement",
    "CGrTransform: Init GetType AsGrTrTranslation AsGrTrRotation AsGrTrScaling AsGrTrColorMultiply GetId SetId "
    "SetOwner AnimSetTime AnimChangePeriod AnimChangeSpeed",
    "CGrTrMatrix: Perform",
    "CGrTrTranslation: GetType AsGrTrTranslation GetResultingMatrix Translate TranslateX TranslateY Move MoveX MoveY "
    "SetTranslationAnim Load Save",
    "CGrTrScaling: GetType AsGrTrScaling GetResultingMatrix Scale ScaleX ScaleY ChangeScale ChangeScaleX ChangeScaleY "
    "SetScalingAnim",
    "CGrTrRotation: GetType AsGrTrRotation GetResultingMatrix RotateDeg RotateRad ChangeDeg ChangeRad SetRotationAnim",
    "CGrTrColorMultiply: GetType AsGrTrColorMultiply SetColor Perform SetColMultAnim SetColMultAnimRange",
    "CGrTransformAcc: LoadIdentity GetResultingMatrix GetResultingColor",
    "CImgBuilder: GetDX GetDY SetTiling SetTilingOffset SetTilingBehavior SetOffset SetOffsetDir UsingOffset "
    "SetFluffyness SetFluffynessDir SetBevelingDists SetBevelingDistDir SetBevelingLight SetBevelingToLight "
    "SetBevelingToFront ClearStringParams RegStringParam ClearIntParams RegIntParam AddSpriteToList ClearSpritesList "
    "AddSSetComp ClearSSetComp AddSelComp ClearSelComp AddSelBlend ClearSelBlend CreateWorkingImage "
    "CommitWorkingImage CreateTile CutMaskByShape CreatePerimeters ExCoFlPerimeters ExCoMask CutMaskByFluffy "
    "DistFlPerimeters Bevel CutMaskBySelection ComposeEdgesExact ComposeEdgesBeamsExact RndSpritesToList "
    "CoverListBottoms AddSprites AddSpritesListUpDown ComposeEdges HeavyObject",
    "CGrElBuilder: NewSprite EndSprite AddSpriteSet SRand BuildElements BuildDummyElement",
    "CGameInterface: FadeToBlack FadeToWhite",
    "CRoomSound: Say SayAuto CanSay CritterToSayThis PlaySound IsPlaying IsTalking StartDlg GetCurrentDlg StopDlg "
    "IsDlgPersistentNow ObjectEffect CustomObjectEffect",
    "CRoomGrRepresentation: GetDX GetDY SetDX SetDY SetMaxAllowedDXY SetWndPos SetWndSize AnimWndPos Draw "
    "AddBubbleSource SetBubbleParams HideBeams PreloadSpriteSet",
    "CGrRepresentation: Init Draw GetGrElem StartAnimState StartAnimStateDir GetAnimK GetAnimX GetAnimY SetFaceState "
    "GetFaceState",
    "CRoomObject: Init GetId SetId CreateShape GetShape SetType GetType SetWeight GetWeight IsCritter GetName IsWall "
    "IsLiveCritter GetCritType GetCritClass AsCritter CanLeaveWater IsColliding SetPlaced IsPlaced SetPos SetXY "
    "ShiftPos GetPos SetX SetY GetX GetY SetSelected IsSelected SetTestedXY ResetTestedPos TestingPos GetTestedXY "
    "IsPositionLocked IsShapeLocked PositionLocked ShapeLocked StorePos RestorePos IsFreelyFloating GetGrRepres "
    "NewGrRepres SetOrderChain AddToOrderChain",
    "CCritter: Init SetCritType GetCritType SetCritClass GetCritClass AsCritter CanLeaveWater SetLookDir GetLookDir "
    "SetStickDir GetStickDir SetDead IsDead IsAlive IsLiveCritter SetReqMovementDirection GetReqMovementDirection "
    "CanPushHeavyItems CanPushNormalItems CanCatchItems GetStrength",
    "CRoom: Init InGameMode GetTime GetXSize GetYSize IsInside Resize SetWaterLevel GetWaterLevel PosIsFree PosIsWall "
    "PosIsItem PosIsCritter GetObjectAt GetCritterAt ShiftContent GetObjectsCount GetObject GetCritter GetWall "
    "FirstObject NextObject FirstPlacedObject NextPlacedObject FirstLiveCritter NextLiveCritter AddObject "
    "RemoveObject CanTryToEnter CanPlaceObject ObjectWantsToFallDown ObjectWantsToFallUp ObjectStickedToSnail "
    "PlaceObject PlaceObjectXY UnplaceObject MoveObjectTo GetActiveCritter SetActiveCritter ActivateNextCritter "
    "InitGrRepres GetGrRepres HowLongIsRoomSolved HowLongIsRoomLost LookAtPlayer LookFromPlayer LookAtBg LookFromBg "
    "GetRoomSound GetMaxMoves GetNMoves CritterMoveAttempt DisableControl EnableControl ControlDisabled DisableEnd "
    "EnableEnd EndDisabled BreakControl CountBeamsHittingObject SetSolved GetCritterByChar GetCritterIdByChar "
    "SetAsIntro",
};

// These are plain globals, so the type of the name itself is checked instead of a lookup inside a
// class.
const char* kBoundFunctions[] = {
    "GetActProfile",
    "print",
    "CImage_GetImageAdopt",
    "NewCGrElSpriteSet",
    "NewCGrElSprite",
    "NewCGrElContainer",
    "NewCGrTrTranslation",
    "NewCGrTrScaling",
    "NewCGrTrRotation",
    "NewCGrTrColorMultiply",
    "CGrElBuilder_GetActImgBuilder",
    "CGrElBuilder_GetActElemBuilder",
    "GetGameInterface",
    "GetActRoom",
};

TEST_F(BindingsTest, EveryBoundNameIsReachableFromLua) {
    // Splits a line at its colon into the class and its names: "CProfile: IsRoomSolved" looks up
    // IsRoomSolved in CProfile. Each lookup has its own pcall, since a missing name may raise an
    // error, and the loop goes on so that one failure lists all the missing names of the class. A
    // class that is not bound at all returns just its own name.
    Run("function MissingNames(line) "
        "  local class, names = line:match('^(%w+):(.*)$') "
        "  local t = _G[class] "
        "  if type(t) ~= 'userdata' then return class .. ' ' end "
        "  local missing = '' "
        "  for name in names:gmatch('%S+') do "
        "    local found, value = pcall(function() return t[name] end) "
        "    if not found or type(value) ~= 'function' then missing = missing .. class .. '.' .. name .. ' ' end "
        "  end "
        "  return missing "
        "end");
    int names = 0;
    for (const char* line : kBoundClasses) {
        EXPECT_EQ(Global(std::string("MissingNames('") + line + "')"), "") << line;
        // Counts a name at each space that is followed by a further character, from the colon on;
        // "CProfile: IsRoomSolved" adds 1. Where a line is built from several literals, each but
        // the last must end with a space, or two names would run together.
        for (const char* c = std::strchr(line, ':'); *c; ++c)
            names += c[0] == ' ' && c[1] != '\0' && c[1] != ' ';
    }
    for (const char* function : kBoundFunctions)
        EXPECT_EQ(Global("type(" + std::string(function) + ")"), "function") << function;
    // The tables above hold the whole script vocabulary (overloads counted once).
    EXPECT_EQ(names, 399);
}

// A builder that a script makes for itself has no shape and no object: every drawing operation
// does nothing, and none fails.
TEST_F(BindingsTest, AScriptMadeImageBuilderTakesEveryCall) {
    // The chunk uses image names such as 'Graphics/none' and direction arguments such as 9, 7 and
    // -1 on purpose. Several drawing steps, among them CutMaskByShape, CreatePerimeters and
    // ComposeEdges, run both before CreateWorkingImage and between it and CommitWorkingImage, so
    // that both states of the builder are covered. The lists are cleared last, after the steps
    // that would use them.
    Run("b = CImgBuilder() "
        "b:SetTiling(1, 2, Enums.tb_tile) b:SetTilingOffset(3, 4) b:SetTilingBehavior(Enums.tb_stretch) "
        "b:SetOffset(1, 2, 3, 4, 5, 6, 7, 8) b:SetOffsetDir(0, 1, 2, 3) b:SetOffsetDir(9, -1, 2, 3) "
        "b:SetFluffyness(5, 1, 5, 1, 5, 1, 5, 1) b:SetFluffynessDir(7, 1, 1) "
        "b:SetBevelingDists(1, 2, 1, 2, 1, 2, 1, 2) b:SetBevelingDistDir(-1, 1, 2) b:SetBevelingLight(1, 0.5, 0.2) "
        "b:SetBevelingToLight(0, 0, 0) b:SetBevelingToFront(0, 0, -2) "
        "b:ClearStringParams() b:RegStringParam(0, 'a') b:RegStringParam(7, 'b') b:ClearIntParams() "
        "b:RegIntParam(1, 5) b:RegIntParam(0, 5) b:AddSpriteToList('none', 0, 0, 10, 10) "
        "b:AddSSetComp('Graphics/none', true) b:AddSelComp('none') b:AddSelBlend('none', 4, true) "
        "using = b:UsingOffset() dx = b:GetDX() "
        "b:CreateTile('Graphics/none.png', false, 255, 255, 255) b:CutMaskByShape(127) b:CreatePerimeters() "
        "b:ExCoFlPerimeters(true) b:ExCoMask(127) b:CutMaskByFluffy(127) b:DistFlPerimeters() b:Bevel() "
        "b:CutMaskBySelection('none', false, 127) "
        "b:ComposeEdgesExact('Graphics/none', 'Graphics/none', 3, false, 255, 255, 255) "
        "b:ComposeEdgesBeamsExact('Graphics/none', true, false, 255, 255, 255) b:RndSpritesToList(0.5) "
        "b:CoverListBottoms() b:AddSprites() b:AddSpritesListUpDown() b:ComposeEdges(true, true, true, true) "
        "b:HeavyObject(true) w = b:CreateWorkingImage() b:CutMaskByShape(127) b:CreatePerimeters() "
        "b:ExCoFlPerimeters(false) b:ExCoMask(127) b:RndSpritesToList(0.5) b:ComposeEdges(false, false, false, false) "
        "b:CommitWorkingImage() b:ClearSpritesList() b:ClearSSetComp() b:ClearSelComp() b:ClearSelBlend()");
    // The offsets given to SetOffset turn this on.
    EXPECT_EQ(Global("using"), "true");
    // Nothing in the chunk sets a cell size, yet the builder must answer 30.
    EXPECT_EQ(Global("dx"), "30");
    // Making a builder in a script does not make it the active one.
    EXPECT_EQ(Global("CGrElBuilder_GetActImgBuilder()"), "nil");
    Run("e = CGrElBuilder() e:NewSprite() e:EndSprite() e:AddSpriteSet('Graphics/none', 0, 0, 30, 30) e:SRand(-1)");
}

TEST_F(BindingsTest, ObjectsAnswerThroughTheirRealClass) {
    // GetObject takes either an id, which the Lua global `fish` holds, or a name such as 'box'.
    Run("r = GetActRoom() f = r:GetObject(fish) b = r:GetObject('box')");
    // The value from GetObject must behave as the critter it is: 1 is ct_small_fish. The next
    // check calls the method through the base class's name and must still get the critter's
    // answer.
    EXPECT_EQ(Global("f:GetCritType()"), "1");
    EXPECT_EQ(Global("CRoomObject.GetCritType(f)"), "1");
    EXPECT_EQ(Global("b:AsCritter()"), "nil");
    EXPECT_EQ(Global("f:AsCritter():GetStrength()"), "3");
    EXPECT_EQ(Global("r:GetObjectAt(4, 2):GetId()"), std::to_string(box->GetId()));
    EXPECT_EQ(Global("r:GetCritterAt(4, 2)"), "nil");
    // Both ends of the range: -1 and the count itself, the first index past the last object, give
    // nil and no error.
    EXPECT_EQ(Global("r:GetObject(-1)"), "nil");
    EXPECT_EQ(Global("r:GetObject(r:GetObjectsCount())"), "nil");
    // The character goes in as its code. A letter that no critter here has gives the id -1, and
    // the string 'g' in place of a number is an error, not a conversion.
    EXPECT_EQ(Global("r:GetCritterByChar(string.byte('g')):GetId()"), std::to_string(fish->GetId()));
    EXPECT_EQ(Global("r:GetCritterIdByChar(string.byte('b'))"), "-1");
    EXPECT_NE(ErrorOf("r:GetCritterByChar('g')"), "");
    EXPECT_EQ(Global("r:PosIsWall(1, 1)"), "false");
    Run("r:MoveObjectTo(b, 6, 6)");
    // Checked from C++ so that the move is seen in the engine's room and not just in the script's
    // view of it.
    EXPECT_EQ(g_ActRoom->GetObjectAt(6, 6), box);
    // A nil object is refused here with a text that mentions GetObjectsCount, unlike the "the
    // object is nil" of PlaceObject.
    EXPECT_NE(ErrorOf("local o = nil r:NextObject(o)").find("GetObjectsCount"), std::string::npos);
}

TEST_F(BindingsTest, RepresentationsAnimateTheirObjects) {
    // The animation starts at the current room time, 50, and lasts 20, so the progress is (50 -
    // 50) / 20 = 0.
    Run("rep = GetActRoom():GetObject(box):GetGrRepres() rep:StartAnimStateDir(Enums.as_moving_freely, "
        "Enums.dir_right, 20, GetActRoom():GetTime())");
    EXPECT_EQ(Global("rep:GetAnimK()"), "0");
    // Sets the clock forward directly, without a tick that could change anything else: (70 - 50) /
    // 20 = 1, the end of the animation.
    g_ActRoom->gameTime += 20;
    EXPECT_EQ(Global("rep:GetAnimK()"), "1");
    EXPECT_EQ(Global("GetActRoom():GetObject(fish):GetGrRepres():GetFaceState()"), "0");
    // The representation of a removed object goes with it.
    g_ActRoom->RemoveObject(box);
    // RemoveObject only moves the object to this list. Clearing it destroys the object, and with
    // it the representation that `rep` refers to.
    g_ActRoom->removedObjects.clear();
    EXPECT_NE(ErrorOf("return rep:GetAnimK()"), "");
}

TEST_F(BindingsTest, NilObjectsAreErrorsBeforeAnyChange) {
    Run("r = GetActRoom()");
    // Besides the calls given nil, the list holds Init without arguments and three calls on an
    // existing object, GetPos, CreateShape and GetShape, which must fail as well.
    for (const char* call : {"r:PlaceObject(nil)", "r:MoveObjectTo(nil, 1, 1)", "r:RemoveObject(nil)",
                             "r:CanPlaceObject(nil)", "r:AddObject(nil)", "r:Init()", "r:GetObject(0):GetPos()",
                             "r:GetObject(0):CreateShape(2, 2)", "r:GetObject(0):GetShape()"}) {
        EXPECT_NE(ErrorOf(call), "") << call;
    }
    // These two accept nil: they answer false and nil instead of raising an error.
    EXPECT_EQ(Global("r:CritterMoveAttempt(nil, 1, false, false)"), "false");
    EXPECT_EQ(Global("r:ObjectStickedToSnail(nil)"), "nil");
    EXPECT_NE(ErrorOf("r:PlaceObject(nil)").find("the object is nil"), std::string::npos);
    // The failed calls must leave no trace: the room still has its two objects, and CreateShape(2,
    // 2) has not widened the first one's shape from 1.
    EXPECT_EQ(g_ActRoom->GetObjectsCount(), 2);
    EXPECT_EQ(g_ActRoom->GetObject(0)->GetShape()->GetXSize(), 1);
}

TEST_F(BindingsTest, ReferencesToFreedObjectsAndRoomsAreErrors) {
    Run("r = GetActRoom() b = r:GetObject(box)");
    EXPECT_EQ(Global("b:GetX()"), "4");
    g_ActRoom->RemoveObject(box);
    // Until the end of the tick the removed object still answers.
    EXPECT_EQ(Global("b:GetX()"), "4");
    g_ActRoom->removedObjects.clear();  // as at the end of the tick
    // Reported at the script's own line, as Lua's errors are.
    EXPECT_NE(ErrorOf("return b:GetX()").find("\"]:1: The script refers to a game object that no longer exists"),
              std::string::npos)
        << ErrorOf("return b:GetX()");
    // A stale object is refused as an argument too, not just as the object a method is called on.
    EXPECT_NE(ErrorOf("r:PlaceObject(b)"), "");

    Run("f = r:GetObject(fish)");
    // Replacing the room frees the old one with its fish, so both `r` and `f` go stale although
    // neither was removed by a call. From here on the fixture's own pointers are stale too.
    MakeRoom(60);
    EXPECT_NE(ErrorOf("return r:GetTime()"), "");
    EXPECT_NE(ErrorOf("return f:GetX()"), "");
    // A fresh lookup gives the new room, which starts at time 60.
    EXPECT_EQ(Global("GetActRoom():GetTime()"), "60");
    // With no room at all, the lookups give nil rather than a stale value.
    g_ActRoom.reset();
    EXPECT_EQ(Global("GetActRoom()"), "nil");
    EXPECT_EQ(Global("GetGameInterface()"), "nil");
}

TEST_F(BindingsTest, ScriptMadeObjectsGoOverToTheRoomOnce) {
    // The script owns what it constructs until AddObject hands it to the room. The same Lua value
    // stays usable afterwards, as the SetXY after AddObject shows.
    Run("r = GetActRoom() o = CRoomObject(r) o:SetType(Enums.rot_item) r:AddObject(o) o:SetXY(7, 1) "
        "c = CCritter(Enums.ct_seahorse, r) r:AddObject(c)");
    ASSERT_EQ(g_ActRoom->GetObjectsCount(), 4);
    EXPECT_EQ(g_ActRoom->GetObject(2)->GetX(), 7);
    // The constructor sets the critter's type but not its class, so this is cc_undef.
    EXPECT_EQ(Global("c:GetCritClass()"), "0");
    EXPECT_EQ(Global("c:GetStrength()"), "1");
    // Adding the object again would give it a second owner, so the call is refused. The same goes
    // for an object that the room itself handed out and the script never owned.
    EXPECT_NE(ErrorOf("r:AddObject(o)").find("owner"), std::string::npos);
    EXPECT_NE(ErrorOf("r:AddObject(r:GetObject(0))").find("owner"), std::string::npos);
    // The script's values no longer own them: collecting them frees nothing.
    Run("o = nil c = nil collectgarbage('collect')");
    // Object 3 is the seahorse, the second one the script added. Had its Lua value still owned it,
    // the collection above would have freed it.
    EXPECT_EQ(g_ActRoom->GetObject(3)->GetCritType(), ct_seahorse);
    // And a value of a removed script-made object is checked like any other.
    Run("o2 = r:GetObject(2)");
    // `o2` was fetched anew because `o` was set to nil; it comes from the room and was never an
    // owner, yet it must go stale in the same way.
    g_ActRoom->RemoveObject(g_ActRoom->GetObject(2));
    g_ActRoom->removedObjects.clear();  // as at the end of the tick
    EXPECT_NE(ErrorOf("return o2:GetX()"), "");
}

// A tree for the critter: a root container with a translation (completing the tree adds the
// engine's own transforms), and a sprite set with its own animator.
void GiveTree(CCritter& critter) {
    critter.NewGrRepres();
    auto root = std::make_unique<CGrElContainer>();
    // AddTransform and AddElement take raw pointers and become the owners, hence the release()
    // calls.
    root->AddTransform(std::make_unique<CGrTrTranslation>(1.0f, 2.0f).release(), 0);
    auto set = std::make_unique<CGrElSpriteSet>();
    // The 2.0f is the period, which the test below reads back through GetAnimator.
    set->SetAnimation(true, 2.0f, 0.0f, 4.0f, 0);
    root->AddElement(set.release());
    // A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_EQ(critter.GetGrRepres()->AddElement(root.release(), ""), 0);
}

TEST_F(BindingsTest, KeptPartsOfAnElementTreeAreErrorsOnceTheEngineFreesThem) {
    GiveTree(*fish);
    // The loop keeps the first transform that is a translation instead of assuming its index,
    // because the tree holds further transforms. `kept` stores the same three values again, so
    // that they are also reached through a table: kept[1] is the sprite set, kept[2] the
    // translation, kept[3] the animator.
    Run("e = GetActRoom():GetObject(fish):GetGrRepres():GetGrElem() c = e:AsGrElContainer() "
        "s = c:GetElement(0):AsGrElSpriteSet() a = s:GetAnimator() "
        "for i = 0, c:GetTransformsCount() - 1 do t = t or c:GetTransform(i):AsGrTrTranslation() end kept = {s, t, a}");
    // Shows that the kept values work while the tree is whole, so the errors below come from the
    // freeing alone.
    EXPECT_EQ(Global("a:GetPeriod()"), "2");
    EXPECT_EQ(Global("type(t:MoveX(1))"), "number");

    // A new animation replaces the sprite set's animator.
    Run("s:SetAnimation(true, 4, 0, 4, 0)");
    // Only the old animator goes stale. The sprite set lives on, and asking it again gives the new
    // animator with period 4.
    EXPECT_NE(ErrorOf("return a:GetPeriod()").find("no longer exists"), std::string::npos);
    EXPECT_EQ(Global("s:GetAnimator():GetPeriod()"), "4");

    // Frees the translation while its container stays, so `t` fails and so does its copy in the
    // table.
    Run("c:RemoveTransforms()");
    EXPECT_NE(ErrorOf("return t:GetType()").find("no longer exists"), std::string::npos);
    EXPECT_NE(ErrorOf("return kept[2]:GetId()").find("no longer exists"), std::string::npos);

    // The root replaced: every kept part of the old tree is an error, also as an argument.
    Run("b = s:GetAnimator()");
    // Frees the root with everything below it. `b` is fetched just before, since `a` went stale
    // with the earlier change of animation.
    fish->GetGrRepres()->ResetGrElem();
    // The first four are stale as the object called. The last two pass a stale part to a newly
    // made container and element, which must refuse it rather than take over freed memory.
    for (const char* stale : {"e:GetId()", "c:GetElemsCount()", "kept[1]:GetCurrentFrame()", "b:IsRunning()",
                              "CGrElContainer():AddElement(s)", "CGrElement():AddTransform(t)"})
        EXPECT_NE(ErrorOf(stale).find("no longer exists"), std::string::npos) << stale;
    EXPECT_EQ(Global("GetActRoom():GetObject(fish):GetGrRepres():GetGrElem()"), "nil");

    // In play the error is reported where the script made it, and play goes on.
    Write("Rooms/kept.lua", "function OnKept()\n  return kept[1]:GetType()\nend\nOnEvent(4, 'OnKept')\n");
    g_ScriptHost->LoadScript("Rooms/kept.lua", false);
    g_ScriptHost->RaiseScriptEvent(4, {});
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().message.find("kept.lua\"]:2:"), std::string::npos) << reports.back().message;
    EXPECT_NE(reports.back().message.find("no longer exists"), std::string::npos) << reports.back().message;
    reports.clear();
    // Runs the room on with the fish's tree still gone. The fish must stay at x = 1 and still
    // answer scripts.
    Play(3);
    EXPECT_EQ(Global("GetActRoom():GetObject(fish):GetX()"), "1");
}

TEST_F(BindingsTest, LuaErrorsRaisedInsideBoundCallsKeepTheirText) {
    // The error starts inside a bound call that an event handler makes, so it passes through the
    // engine's C++ code on its way to the report. It must arrive with its own text and not be
    // replaced by the general message for an unknown exception.
    Run("function Handler(id) GetActRoom():PlaceObject(nil) end OnEvent(4, 'Handler')");
    g_ScriptHost->RaiseScriptEvent(4, {});
    EXPECT_TRUE(Reported("the object is nil"));
    EXPECT_FALSE(Reported("Unknown C++ exception"));
}

}  // namespace
