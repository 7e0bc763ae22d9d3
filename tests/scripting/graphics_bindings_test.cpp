// Graphics values, animators, elements and transforms as scripts see them.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace {

// Each test runs Lua text in the fixture's host and reads results back as strings. Expected
// failures go through ErrorOf, because Run itself fails the test when a new report arrives.
class GraphicsBindingsTest : public test::HostTest {
protected:
    // Returns the message of the Lua error that `code` raises, or an empty string if it raises
    // none. The code becomes the body of a function, so it must be whole statements: a bare value
    // needs `return` in front, while a method call can stand alone.
    std::string ErrorOf(const std::string& code) {
        // An empty string counts as true in Lua, so `ok and '' or ...` does yield '' on success.
        // tostring covers error values that are not strings.
        Run("local ok, err = pcall(function() " + code + " end) __error = ok and '' or tostring(err)");
        return Global("__error");
    }
};

TEST_F(GraphicsBindingsTest, ValueTypes) {
    // Three components raise an error; the other lines here pass four or none.
    EXPECT_NE(ErrorOf("return CColor(1, 2, 3)"), "");
    EXPECT_EQ(Global("CColor(300, 0, 0, 255):IsMoreThanOne()"), "true");
    // Alpha does not count: 500 there gives false, while 300 in the first component gives true.
    EXPECT_EQ(Global("CColor(0, 0, 0, 500):IsMoreThanOne()"), "false");
    EXPECT_EQ(Global("CColor():GetA()"), "255");
    // Normalizing the zero vector must leave length 0 and not divide by it.
    EXPECT_EQ(Global("CVector2():Normalize():Magnitude()"), "0");
    Run("v = CVector2() v.x = 1 p = v:Perp()");
    // One string checks both coordinates: the expression gives p.y when p.x is 0 and false
    // otherwise. For (1, 0) the result is (0, 1).
    EXPECT_EQ(Global("p.x == 0 and p.y"), "1");
    // Nothing is read back; Run checks that both forms of Scale and the other calls raise no
    // report.
    Run("m = CTransform2D() m:Scale(2) m:Scale(2, 3) m:RotateDeg(90) m:Translate(1, 1) m:LoadIdentity()");
}

TEST_F(GraphicsBindingsTest, ImagesAndFrameSets) {
    EXPECT_EQ(Global("CImage_GetImageAdopt('Graphics/none.png', true)"), "nil");
    // BltTransform accepts a nil image without a report, whereas Blt with nil raises an error, as
    // checked below.
    Run("i = CImage() i:Create(4, 3) i:FillRect(0, 0, 2, 2, CColor(255, 0, 0, 255), 0) "
        "j = CImage() j:Create(8, 8) j:Blt(i, 1, 1, CColor(), 0) j:BltTransform(nil, CTransform2D(), CColor(), 0, "
        "false)");
    EXPECT_EQ(Global("i:GetWidth() .. 'x' .. i:GetHeight()"), "4x3");
    EXPECT_NE(ErrorOf("i:GetBits()"), "");
    EXPECT_NE(ErrorOf("j:Blt(nil, 0, 0, CColor(), 0)"), "");
    // Two Reg calls and one UnReg leave a count of 1, so a new set starts at 0.
    Run("s = CSpriteSet() s:SetIdent('fish') s:Reg() s:Reg() s:UnReg()");
    EXPECT_EQ(Global("s:GetIdent()"), "fish");
    EXPECT_EQ(Global("s:CompareIdent('fish')"), "true");
    EXPECT_EQ(Global("s:GetRegCount()"), "1");
    EXPECT_EQ(Global("s:GetFramesCount()"), "0");
    EXPECT_EQ(Global("s:GetFrame(-1)"), "nil");
}

TEST_F(GraphicsBindingsTest, TransformsDispatchOnTheirOwnClass) {
    // MoveX adds to the present offset and returns the new one: 1 + 3 = 4.
    Run("t = CGrTrTranslation() t:Translate(1, 0) moved = t:MoveX(3)");
    EXPECT_EQ(Global("moved"), "4");
    // The base class's function is called on a derived object and still answers with the derived
    // type. AsGrTrRotation gives nil for a transform of another type.
    EXPECT_EQ(Global("CGrTransform.GetType(t)"), "1");
    EXPECT_EQ(Global("CGrTransform.AsGrTrRotation(t)"), "nil");
    EXPECT_EQ(Global("t:AnimSetTime(10)"), "false");
    Run("t:AnimChangeSpeed(2, 10)");
    Run("r = CGrTrRotation() turned = r:ChangeDeg(90)");
    EXPECT_EQ(Global("math.abs(turned - 90) < 1e-3"), "true");
    Run("s = CGrTrScaling() s:ChangeScale(0.5, 0.5)");
    // ChangeScale adds to the scale and does not multiply: 1 + 0.5 = 1.5. A further change of 0
    // simply reads the value back.
    EXPECT_EQ(Global("s:ChangeScaleX(0)"), "1.5");
    EXPECT_EQ(Global("NewCGrTrColorMultiply():GetType()"), "4");
    EXPECT_NE(ErrorOf("t:Save(nil, 'x')"), "");

    // Matrices and colours are the script's own copies, which outlive what they were read from.
    Run("acc = CGrTransformAcc() t:Perform(acc) col = acc:GetResultingColor() m = acc:GetResultingMatrix() "
        "e = CGrElement() e:AddTransform(NewCGrTrScaling(), 0) em = e:GetTransform(0):GetResultingMatrix() "
        "e:RemoveTransforms() acc, e = nil, nil collectgarbage('collect') "
        "i = CImage() i:Create(2, 2) j = CImage() j:Create(8, 8) j:BltTransform(i, m, col, 0, false) "
        "j:BltTransform(i, em, col, 0, false)");
    // Read after `acc` was dropped and collected, so the colour cannot depend on it.
    EXPECT_EQ(Global("col:GetA()"), "255");
}

TEST_F(GraphicsBindingsTest, ElementsAndTransformsGoToOneOwner) {
    // The first AddElement appends and returns index 0. The second inserts at 0, which moves the
    // sprite to index 1; the checks below rely on this order.
    Run("c = CGrElContainer() s = NewCGrElSprite() first = c:AddElement(s) e = CGrElSpriteSet() c:AddElement(e, 0)");
    EXPECT_EQ(Global("first"), "0");
    EXPECT_EQ(Global("c:GetElemsCount()"), "2");
    EXPECT_EQ(Global("CGrElement.GetType(c)"), "1");
    EXPECT_EQ(Global("c:GetElement(0):GetType()"), "3");
    EXPECT_EQ(Global("c:GetElement(-1)"), "nil");
    EXPECT_EQ(Global("c:GetElement(0):AsGrElSprite()"), "nil");
    // An element that already has an owner is refused whichever script value names it: the
    // variable it was made with or a handle read back from the container. nil gives an error that
    // mentions the owner too.
    for (const char* again :
         {"c:AddElement(s)", "c:AddElement(e)", "c:AddElement(c:GetElement(1))", "c:AddElement(nil)"})
        EXPECT_NE(ErrorOf(again).find("owner"), std::string::npos) << again;

    // The rotation is inserted at 0 and the translation, given no index, is appended and gets 1.
    // Index 2 is then one past the end and yields nil.
    Run("c:AddTransform(NewCGrTrRotation(), 0) copied = c:AddTransform(CGrTrTranslation())");
    EXPECT_EQ(Global("c:GetTransformsCount()"), "2");
    EXPECT_EQ(Global("copied"), "1");
    EXPECT_EQ(Global("c:GetTransform(0):GetType()"), "2");
    EXPECT_EQ(Global("c:GetTransform(2)"), "nil");
    // Index 2 equals the count, so this insertion goes to the end. Adding the same transform again
    // must fail even though the container is the same.
    Run("own = CGrTrScaling() c:AddTransform(own, 2)");
    EXPECT_NE(ErrorOf("c:AddTransform(own, 3)").find("owner"), std::string::npos);
    // The container alone owns its children: collecting every script value frees each once.
    Run("s, e, own = nil, nil, nil collectgarbage('collect') c = nil collectgarbage('collect')");
    // The message is streamed only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

TEST_F(GraphicsBindingsTest, WhatAScriptHandsOverOutlivesItsVariables) {
    // A value given to an animator of the element tree stays alive after the script let go of both.
    Run("c = CGrElContainer() s = CGrElSpriteSet() s:SetAnimation(true, 2, 0, 4, 0) c:AddElement(s) "
        "a = c:GetElement(0):AsGrElSpriteSet():GetAnimator() v = CAnimableFloat() v:SetMinMax(0, 10) a:AddValue(v) "
        "weak = setmetatable({v}, {__mode = 'v'}) v, a, s = nil, nil, nil collectgarbage('collect') "
        "collectgarbage('collect') "
        "c:GetElement(0):AsGrElSpriteSet():GetAnimator():DistributeK(0.5)");
    // A table with weak values does not keep its entries alive, so a remaining entry shows that
    // something else, here the animator, holds the value.
    EXPECT_EQ(Global("weak[1] ~= nil"), "true");
    // Halfway through the range 0 to 10 is 5, so the animator still drives this very value.
    EXPECT_EQ(Global("weak[1]:GetValue()"), "5");
    EXPECT_NE(ErrorOf("CAnimator():AddValue(nil)").find("nil"), std::string::npos);

    // An owner that a script named and then dropped is no longer told of the transform's changes.
    Run("t = CGrTrTranslation() e = CGrElement() t:SetOwner(e) e = nil collectgarbage('collect') t:MoveX(1)");
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

TEST_F(GraphicsBindingsTest, ScriptMadeElementsAnswerWhileTheirOwnerKeepsThem) {
    // `s` gets index 0 and `e` index 1, so `kept` is a second handle to the element behind `e`.
    // The id set through `e` must be seen through `kept`.
    Run("c = CGrElContainer() s = NewCGrElSprite() e = CGrElSpriteSet() t = CGrTrRotation() e:AddTransform(t, 0) "
        "c:AddElement(s) c:AddElement(e) e:SetId(7) t:RotateDeg(90) kept = c:GetElement(1)");
    EXPECT_EQ(Global("kept:GetId()"), "7");
    EXPECT_EQ(Global("e:GetTransform(0):GetId() == t:GetId()"), "true");
    EXPECT_EQ(Global("s:GetType()"), "2");

    // Freed with the element that owned it.
    Run("c:RemoveElement(1)");
    // Removing the element ends its transform as well, so `t` fails like both handles to the
    // element. Adding `e` again reports the lost element, not an ownership error.
    for (const char* stale : {"e:GetId()", "kept:GetId()", "t:RotateDeg(1)", "c:AddElement(e)"})
        EXPECT_NE(ErrorOf(stale).find("no longer exists"), std::string::npos) << stale;
    EXPECT_EQ(Global("s:GetType()"), "2");

    // A script-made container that the collector frees takes its children with it.
    Run("c = nil collectgarbage('collect')");
    // The script still holds `s`, but holding a handle does not keep an owned element alive once
    // its container is collected.
    EXPECT_NE(ErrorOf("return s:GetType()").find("no longer exists"), std::string::npos);
    EXPECT_TRUE(reports.empty()) << reports.front().message;
}

TEST_F(GraphicsBindingsTest, TheElementBuilderIsReachableOnlyDuringABuild) {
    // No build is running here, so there is no active builder and the function gives nil.
    EXPECT_EQ(Global("CGrElBuilder_GetActElemBuilder()"), "nil");
    Run("b = CGrElBuilder() b:SRand(12345)");
    EXPECT_NE(ErrorOf("b:BuildElements(nil, nil, {})"), "");
    EXPECT_NE(ErrorOf("b:BuildDummyElement(nil)").find("nil"), std::string::npos);
}

TEST_F(GraphicsBindingsTest, AnimatorsKeepTheirValuesAlive) {
    // The animator stays in `a` this time and belongs to no element; only the script's own
    // reference to the value is dropped.
    Run("a = CAnimator() v = CAnimableFloat() v:SetMinMax(0, 10) a:AddValue(v) "
        "weak = setmetatable({v}, {__mode = 'v'}) v = nil collectgarbage('collect') a:DistributeK(0.5)");
    EXPECT_EQ(Global("weak[1] ~= nil"), "true");
    EXPECT_EQ(Global("weak[1]:GetValue()"), "5");
    EXPECT_EQ(Global("weak[1]:Changed()"), "false");
    Run("a:SetPeriod(4)");
    EXPECT_EQ(Global("a:GetPeriod()"), "4");
    // Stop(0) also replaces the period of 4 set above with 0.
    Run("a:Stop(0)");
    EXPECT_EQ(Global("a:GetPeriod()"), "0");
    EXPECT_EQ(Global("a:IsStopped()"), "true");
}

}  // namespace
