// Transforms, the accumulator, and their persistent forms.
#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "graphics/element.h"
#include "graphics/transform.h"

namespace {

// Applies transforms to a fresh accumulator, which starts as the identity matrix and opaque white,
// and reads the matrix or colour that results. Two more helpers write a transform as keyed text
// and build a new one from such text, so tests can compare a whole round trip as strings. The
// tests cover three things that must stay in step: the parameter values, the matrix cached from
// them and the animator that changes them over time. The state form and the product of two
// accumulators come last.
CGrTransformAcc Accumulate(CGrTransform& transform) {
    CGrTransformAcc acc;
    transform.Perform(acc);
    return acc;
}

// Reads the block header, then the transform from the stream.
std::unique_ptr<CGrTransform> ReadBack(const std::string& text) {
    CStrDataStream in;
    in.SetText(text);
    std::string type, key, value;
    // The header line must be read first: its type, such as "CGrTrScaling", chooses the class to
    // create, and the loader then goes on in the same stream with the body. Text without an item
    // gives null.
    if (!in.ReadItem(type, key, value))
        return nullptr;
    return LoadTransformByClassName(type, in);
}

std::string Saved(CGrTransform& transform) {
    CStrDataStream out;
    // The fixed name "t" keeps the header the same, so two saves can be compared as plain strings.
    transform.Save(out, "t");
    return out.GetText();
}

TEST(Transform, MatrixParametersRebuildTheCachedMatrix) {
    CGrTrScaling scaling;
    CGrTransformAcc identity = Accumulate(scaling);
    EXPECT_EQ(identity.matrix.At(0, 0), 1);
    EXPECT_EQ(identity.matrix.At(1, 1), 1);
    // The matrix was already computed as identity above. The setter has to mark it stale, or the
    // next Perform would still give 1.
    scaling.ScaleX(2);
    EXPECT_EQ(Accumulate(scaling).matrix.At(0, 0), 2);
    // The Change methods add to the value and return the new one: 1 + 0.5 = 1.5.
    EXPECT_FLOAT_EQ(scaling.ChangeScaleY(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(scaling.GetResultingMatrix().At(1, 1), 1.5f);

    CGrTrRotation rotation;
    EXPECT_NEAR(rotation.ChangeDeg(90), 90, 1e-4);
    // At takes row, then column. These values send the point (1, 0) to (0, -1).
    const CTransform2D& m = rotation.GetResultingMatrix();
    EXPECT_NEAR(m.At(0, 0), 0, 1e-6);
    EXPECT_NEAR(m.At(0, 1), 1, 1e-6);
    EXPECT_NEAR(m.At(1, 0), -1, 1e-6);
    EXPECT_NEAR(m.At(1, 1), 0, 1e-6);
}

TEST(Transform, ColourMultiplyTruncatesAndMayGoOverBright) {
    CGrTrColorMultiply half(0.5f, 0.5f, 0.5f, 1.0f);
    // 255 * 0.5 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(Accumulate(half).color, CColor(127, 127, 127, 255));

    CGrTrColorMultiply twice(2.0f, 1.0f, 1.0f, 1.0f);
    CGrTransformAcc acc;
    acc.color = CColor(200, 0, 0, 255);
    twice.Perform(acc);
    // 200 * 2 stays 400: the accumulator does not cap at 255, so whoever reads its colour must
    // expect larger channels.
    EXPECT_EQ(acc.color.r, 400);

    // From a colour: factors c / 255, so white leaves white.
    CGrTrColorMultiply white(CColor(255, 255, 255, 255));
    EXPECT_EQ(Accumulate(white).color, CColor(255, 255, 255, 255));

    // Broken factors give 0, not undefined conversions.
    CGrTrColorMultiply broken(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1, 1);
    EXPECT_EQ(Accumulate(broken).color, CColor(0, 0, 255, 255));
}

TEST(Transform, RangeSettersTakeTheirArgumentOrders) {
    CGrTrColorMultiply colour;
    // This setter takes the four minimums first and then the four maximums, as r reaching from 0
    // to 1 shows.
    colour.SetColMultAnimRange(0, 0, 0, 0, 1, 1, 1, 1);
    EXPECT_EQ(colour.r.GetMin(), 0);
    EXPECT_EQ(colour.r.GetMax(), 1);
    EXPECT_EQ(colour.g.GetMin(), 0);
    // Here each channel's minimum and maximum stand side by side: r gets 0.1 and 0.2, g gets 0.3
    // and 0.4. Arguments in the order of the call above would compile just as well and give wrong
    // ranges.
    colour.SetColMultAnimFull(at_linear, false, 10, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0);
    EXPECT_FLOAT_EQ(colour.g.GetMin(), 0.3f);
    EXPECT_FLOAT_EQ(colour.g.GetMax(), 0.4f);
    EXPECT_FLOAT_EQ(colour.a.GetMax(), 0.8f);
    ASSERT_NE(colour.GetAnimator(), nullptr);
    EXPECT_EQ(colour.GetAnimator()->GetValues().size(), 4u);
    colour.SetColMultAnim(at_sinus, true, 5, 0);  // keeps the ranges
    EXPECT_FLOAT_EQ(colour.g.GetMin(), 0.3f);
}

TEST(Transform, AnimatorDrivesTheParameters) {
    CGrTrTranslation move;
    // Without an animator there is nothing to move, and the call says so by returning false.
    EXPECT_FALSE(move.AnimSetTime(0));
    // x runs from 0 to 50 in 100 time units starting at 1000, so 1050 is halfway and gives 25. y
    // has equal ends and stays at 10.
    move.SetTranslationAnim(at_linear, false, 100, 0, 50, 10, 10, 1000);
    EXPECT_TRUE(move.AnimSetTime(1050));
    CGrTransformAcc acc = Accumulate(move);
    EXPECT_FLOAT_EQ(acc.matrix.At(0, 2), 25);
    EXPECT_FLOAT_EQ(acc.matrix.At(1, 2), 10);

    move.RestartAnimator(false, 10, 2000);
    move.AnimSetTime(2010);
    // Restarted at 2000 with a length of 10, the run is complete at 2010. Being no loop, it rests
    // at the maximum instead of returning to 0.
    EXPECT_FLOAT_EQ(Accumulate(move).matrix.At(0, 2), 50);
    // A speed of 0 ends the animation: from here on AnimSetTime returns false.
    move.AnimChangeSpeed(0, 2020);
    EXPECT_FALSE(move.AnimSetTime(3000));
}

TEST(Transform, CopiesAnimateTheirOwnParameters) {
    CGrTrRotation original;
    original.SetRotationAnim(at_linear, true, 40, 0, 4, 0);
    original.SetId(3);
    std::unique_ptr<CGrTransform> copy = CopyTransform(original, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetId(), 3);
    ASSERT_NE(copy->GetAnimator(), nullptr);
    ASSERT_EQ(copy->GetAnimator()->GetValues().size(), 1u);
    // An animator holds pointers to the parameters it drives. A copy must point to its own angle,
    // otherwise animating it would turn the original and leave a dangling pointer once the
    // original is gone.
    EXPECT_EQ(copy->GetAnimator()->GetValues()[0], &copy->AsGrTrRotation()->angle);
    copy->AnimSetTime(10);
    // Time 10 of 40 on the range 0 to 4 gives 1, in the copy alone.
    EXPECT_FLOAT_EQ(copy->AsGrTrRotation()->angle.PeekValue(), 1);
    EXPECT_FLOAT_EQ(original.angle.PeekValue(), 0);
}

TEST(Transform, ACopyOfAComputedMatrixDrawsTheSame) {
    CGrTrTranslation original(4, 5);
    original.GetResultingMatrix();  // computed: the flags are clear now
    std::unique_ptr<CGrTransform> copy = CopyTransform(original, nullptr);
    // Had the copy taken over the clear flags without the matrix, it would never recompute and
    // would be drawn at 0, 0.
    EXPECT_EQ(copy->AsGrTrTranslation()->GetResultingMatrix().At(0, 2), 4);
    EXPECT_EQ(copy->AsGrTrTranslation()->GetResultingMatrix().At(1, 2), 5);
}

TEST(Transform, KeyedFormWritesOnlySetRanges) {
    CGrTrTranslation translation(5, 0);
    const std::string text = Saved(translation);
    EXPECT_NE(text.find("txValue"), std::string::npos);
    // The value is written even when it is 0; only the range limits are left out while unset.
    EXPECT_NE(text.find("tyValue"), std::string::npos);
    EXPECT_EQ(text.find("Min"), std::string::npos);
    EXPECT_EQ(text.find("Max"), std::string::npos);
    EXPECT_EQ(text.find("animator"), std::string::npos);

    std::unique_ptr<CGrTransform> loaded = ReadBack(text);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->AsGrTrTranslation(), nullptr);
    EXPECT_EQ(loaded->AsGrTrTranslation()->tx.PeekValue(), 5);
    EXPECT_EQ(Saved(*loaded), text);
}

TEST(Transform, KeyedFormRoundTripsAnimatorAndRanges) {
    CGrTrColorMultiply colour(0.25f, 0.5f, 0.75f, 1);
    colour.SetColMultAnimFull(at_sinus, true, 30, 0, 1, 0, 1, 0, 1, 1, 1, 7);
    const std::string text = Saved(colour);
    std::unique_ptr<CGrTransform> loaded = ReadBack(text);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->GetAnimator(), nullptr);
    EXPECT_EQ(loaded->GetAnimator()->GetValues().size(), 4u);
    EXPECT_EQ(loaded->GetAnimator()->GetStartTime(), 7);
    // Saving again compares the full text, so a field that is written but not read back shows up
    // here, even if no check above names it.
    EXPECT_EQ(Saved(*loaded), text);
}

TEST(Transform, KeyedReaderTakesIdNestedBlocksAndSkipsTheUnknown) {
    // The stray keys and the lone "=" must be passed over without losing the place in the block.
    // sx comes as a short key and sy as a nested block, and the reader accepts both forms in one
    // transform.
    const std::string text =
        "CGrTrScaling t\n{\nint id 7\nfloat stray 3\n=\nfloat sxValue 2\nint other 4\n"
        "CAnimableFloat sy\n{\nfloat min 1\nfloat max 3\nfloat value 1.5\n}\n}\n";
    std::unique_ptr<CGrTransform> loaded = ReadBack(text);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetId(), 7);
    CGrTrScaling* scaling = loaded->AsGrTrScaling();
    ASSERT_NE(scaling, nullptr);
    EXPECT_EQ(scaling->sx.PeekValue(), 2);
    EXPECT_EQ(scaling->sy.GetMin(), 1);
    EXPECT_EQ(scaling->sy.PeekValue(), 1.5f);
    EXPECT_EQ(Saved(*loaded).find("id"), std::string::npos);  // the id is never written
}

TEST(Transform, SavingKeepsAPendingChangeForTheNextMatrix) {
    CGrTrTranslation translation;
    translation.GetResultingMatrix();
    translation.TranslateX(9);
    // Saving must not clear the mark left by TranslateX. If it did, the matrix computed before the
    // move would be used again and x would stay 0.
    Saved(translation);
    EXPECT_EQ(translation.GetResultingMatrix().At(0, 2), 9);
}

TEST(Transform, StateFormRoundTrips) {
    CGrTrScaling original(2, 3);
    // sx runs from 1 to 2 and sy from 3 to 4 in 20 time units starting at 5. Time 15 below is
    // halfway, where sy is 3.5.
    original.SetScalingAnim(at_linear, true, 20, 1, 2, 3, 4, 5);
    CStrDataStream stream;
    original.WriteState(stream);
    CGrTrScaling loaded;
    // This form is read into an object of the right class that exists already; the caller has to
    // know the class, while the keyed form names it in its header.
    loaded.ReadState(stream);
    ASSERT_NE(loaded.GetAnimator(), nullptr);
    EXPECT_EQ(loaded.GetAnimator()->GetValues().size(), 2u);
    EXPECT_EQ(loaded.sy.GetMax(), 4);
    loaded.AnimSetTime(15);
    original.AnimSetTime(15);
    EXPECT_EQ(loaded.GetResultingMatrix().At(1, 1), original.GetResultingMatrix().At(1, 1));
}

TEST(TransformAcc, CombinesMatricesAndMultipliesColours) {
    CGrTransformAcc a, b;
    a.matrix.Translate(10, 0);
    a.color = CColor(127, 255, 255, 255);
    b.matrix.Scale(2);
    b.color = CColor(200, 100, 50, 255);
    CGrTransformAcc product = a * b;
    float x, y;
    product.matrix.Apply(1, 0, x, y);
    // b doubles 1 to 2, then a adds 10. The other order would give 22.
    EXPECT_FLOAT_EQ(x, 12);  // b acts first
    // Red is 127 * 200 / 255 = 99.6, cut to 99; a channel of 255 leaves its partner unchanged.
    EXPECT_EQ(product.color, CColor(99, 100, 50, 255));
}

}  // namespace
