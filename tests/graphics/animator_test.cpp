// Animators over time and their two persistent forms.
#include <gtest/gtest.h>

#include "data/data_stream.h"
#include "graphics/animator.h"

namespace {

// Tests attach values after the return, since a copy of an animator does not carry them. A
// negative period plays backward.
CAnimator MakeAnimator(int start, float period, bool cyclic, EAnimatorType type = at_linear) {
    CAnimator animator;
    animator.SetType(type);
    animator.SetStartTime(start);
    animator.SetPeriod(period);
    animator.SetCyclic(cyclic);
    return animator;
}

struct KCase {
    int time;
    float k;
};

// With `shaped` the check goes through GetValueK, which applies the curve of the animator's type;
// without it ComputeK gives the bare progress through the period.
void ExpectK(CAnimator& animator, std::initializer_list<KCase> cases, bool shaped = false) {
    for (const KCase& c : cases) {
        const float k = shaped ? animator.GetValueK(c.time) : animator.ComputeK(c.time);
        EXPECT_NEAR(k, c.k, 1e-5) << "time " << c.time;
    }
}

TEST(Animator, NewAnimatorIsStopped) {
    CAnimator animator;
    EXPECT_FALSE(animator.IsRunning());
    EXPECT_TRUE(animator.IsStopped());
    EXPECT_EQ(animator.GetPeriod(), 0);
    // With a period of 0 there is no progress to compute, so k stays at 0 whatever the time.
    ExpectK(animator, {{-100, 0}, {0, 0}, {123456, 0}});
}

TEST(Animator, ProgressOverTime) {
    CAnimator once = MakeAnimator(100, 50, false);
    // Progress is (time - start) / period, so 125 gives 25 / 50 = 0.5. Time 0 would give -2 and
    // 1000 would give 18; both are clamped into 0..1.
    ExpectK(once, {{0, 0}, {100, 0}, {125, 0.5f}, {150, 1}, {1000, 1}});
    EXPECT_TRUE(once.IsRunning());  // still running with k clamped at 1

    CAnimator cyclic = MakeAnimator(100, 50, true);
    // A cycle keeps the fraction instead of clamping: 150 is a full period and gives 0, not 1,
    // while 75 gives -0.5, which wraps to 0.5.
    ExpectK(cyclic, {{125, 0.5f}, {150, 0}, {175, 0.5f}, {75, 0.5f}});

    // A backward animation started with offset 0 runs from 1 down to 0.
    CAnimator backward = MakeAnimator(100, -50, false);
    // The start time itself still gives 0; one tick later -1 / 50 wraps to 0.98.
    ExpectK(backward, {{100, 0}, {101, 0.98f}, {125, 0.5f}, {150, 0}, {200, 0}});

    CAnimator sine = MakeAnimator(0, 100, true, at_sinus);
    ExpectK(sine, {{0, 0}, {25, 0.5f}, {50, 1}, {75, 0.5f}, {100, 0}}, true);

    CAnimator undefined = MakeAnimator(0, 100, true, at_undef);
    // The bare progress is 0.5 here, but a type without a curve shapes it to 0.
    ExpectK(undefined, {{50, 0}}, true);
}

TEST(Animator, RetimingKeepsThePositionContinuous) {
    CAnimator animator = MakeAnimator(100, 50, true);
    // At 125 k is 0.5 under the old period and must stay so; ten ticks later it has grown by 10 /
    // 25 to 0.9.
    animator.ChangePeriod(25, 125);
    ExpectK(animator, {{125, 0.5f}, {135, 0.9f}});

    CAnimableFloat value;
    value.SetMinMax(0, 10);
    CAnimator stopped = MakeAnimator(100, 50, false);
    stopped.AddValue(&value);
    // Holds k at 30 / 50 = 0.6, so a later SetTime writes 6 into the range 0..10 whatever the
    // time.
    stopped.Stop(130);
    EXPECT_FALSE(stopped.IsRunning());
    stopped.SetTime(500);
    EXPECT_NEAR(value.GetValue(), 6, 1e-5);
    stopped.Stop(600);  // stopping a stopped animator changes nothing
    ExpectK(stopped, {{900, 0.6f}});
    // Motion resumes from the held k: 0.6 + 10 * 0.02 = 0.8.
    stopped.ChangeSpeed(0.02f, 600);
    ExpectK(stopped, {{610, 0.8f}});
}

TEST(AnimableFloat, SetKMapsOntoTheRangeAndMarksChanged) {
    CAnimableFloat value;
    value.SetMinMax(2, 6);
    // Called for its side effect: reading the value clears the changed flag.
    value.GetValue();
    EXPECT_FALSE(value.Changed());
    value.SetK(0.5f);
    EXPECT_TRUE(value.Changed());
    EXPECT_EQ(value.GetValue(), 4);
    EXPECT_FALSE(value.Changed());
    value.SetMinMax(0, 1);
    EXPECT_FALSE(value.Changed());  // setting the range does not count as a change
}

TEST(Animator, CopyTakesTheTimingButNoValues) {
    CAnimableFloat value;
    value.SetMinMax(0, 1);
    CAnimator original = MakeAnimator(10, 20, true, at_sinus);
    original.SetOffset(0.25f);
    original.AddValue(&value);
    CAnimator copy(original);
    EXPECT_TRUE(copy.GetValues().empty());
    EXPECT_EQ(copy.GetType(), at_sinus);
    EXPECT_EQ(copy.GetStartTime(), 10);
    EXPECT_FLOAT_EQ(copy.GetPeriod(), 20);
    EXPECT_TRUE(copy.IsCyclic());
    EXPECT_FLOAT_EQ(copy.GetOffset(), 0.25f);
}

TEST(Animator, KeyedFormRoundTripsAndReadsTypesByNameOrNumber) {
    CAnimator original = MakeAnimator(42, 8, true, at_sinus);
    original.SetOffset(0.5f);
    CStrDataStream out;
    original.Save(out, "animator");

    CStrDataStream in;
    in.SetText(out.GetText());
    std::string type, key, value;
    // The item's header has to be read first, because the loading constructor expects the stream
    // to stand just inside the body.
    ASSERT_TRUE(in.ReadItem(type, key, value));
    EXPECT_EQ(type, "CAnimator");
    CAnimator loaded(in);
    EXPECT_EQ(loaded.GetType(), at_sinus);
    EXPECT_EQ(loaded.GetStartTime(), 42);
    EXPECT_FLOAT_EQ(loaded.GetSpeed(), original.GetSpeed());
    EXPECT_TRUE(loaded.IsCyclic());
    EXPECT_FLOAT_EQ(loaded.GetOffset(), 0.5f);

    CStrDataStream again;
    loaded.Save(again, "animator");
    EXPECT_EQ(again.GetText(), out.GetText());

    struct TypeCase {
        const char* line;
        EAnimatorType expected;
    };
    for (const TypeCase& c :
         {TypeCase{"EAnimatorType type at_sinus", at_sinus}, TypeCase{"EAnimatorType type at_wobbly", at_undef},
          TypeCase{"int type 2", at_sinus}, TypeCase{"int type 77", at_undef}}) {
        CStrDataStream s;
        // The text starts after the header, so it holds one field and the closing brace. Unknown
        // names and numbers both load as at_undef.
        s.SetText(std::string(c.line) + "\n}\n");
        EXPECT_EQ(CAnimator(s).GetType(), c.expected) << c.line;
    }
}

TEST(Animator, StateFormRoundTrips) {
    CAnimator original = MakeAnimator(-7, 3, false, at_sinus);
    original.SetOffset(0.125f);
    CAnimableFloat value;
    value.SetMinMax(1, 2);
    value.SetValue(1.5f);
    CStrDataStream stream;
    original.WriteState(stream);
    // Both objects share one stream with no header read between them, so they must be read back in
    // the order they were written.
    value.WriteState(stream);

    CAnimator loaded;
    CAnimableFloat loadedValue;
    loaded.ReadState(stream);
    loadedValue.ReadState(stream);
    EXPECT_EQ(loaded.GetType(), at_sinus);
    EXPECT_EQ(loaded.GetStartTime(), -7);
    EXPECT_NEAR(loaded.GetSpeed(), original.GetSpeed(), 1e-6);  // as precise as the stream writes floats
    EXPECT_FALSE(loaded.IsCyclic());
    EXPECT_FLOAT_EQ(loaded.GetOffset(), 0.125f);
    EXPECT_EQ(loadedValue.GetMin(), 1);
    EXPECT_EQ(loadedValue.GetMax(), 2);
    EXPECT_EQ(loadedValue.GetValue(), 1.5f);
}

TEST(AnimableFloat, UnsetRangeSurvivesTheKeyedForm) {
    CAnimableFloat value;
    value.SetValue(3);
    CStrDataStream out;
    value.Save(out, "tx");
    CStrDataStream in;
    in.SetText(out.GetText());
    std::string type, key, text;
    ASSERT_TRUE(in.ReadItem(type, key, text));
    CAnimableFloat loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.GetMin(), CAnimableFloat::kUnset);
    EXPECT_EQ(loaded.GetMax(), CAnimableFloat::kUnset);
    EXPECT_EQ(loaded.GetValue(), 3);
}

}  // namespace
