/*
 * Derives progress from the time and spreads it: SetTime goes through GetValueK, which shapes the
 * raw progress of ComputeK, and DistributeK hands the result to each registered value. The
 * position itself is not stored but follows from startTime, speed and offset, so these must change
 * together when motion has to stay continuous, as ChangeSpeed does. Both classes have two stored
 * forms: text items found by key, and a bare run of values whose write and read order must match.
 */
#include "graphics/animator.h"

#include <cmath>

#include "data/data_stream.h"

namespace {
// 2 pi and pi / 2 as the floats the sine shaping is defined with.
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;
}  // namespace

// With min 10 and max 30, k = 0.25 gives 20 * 0.25 + 10 = 15. k is not clamped here, and the range
// must be set first, since infinity minus infinity is NaN.
void CAnimableFloat::SetK(float k) {
    changed = true;
    value = (max - min) * k + min;
}

void CAnimableFloat::Load(CDataStream& stream) {
    std::string type, key, text;
    while (stream.ReadItem(type, key, text)) {
        // Items of other types and unknown keys are passed over; a field whose key is absent keeps
        // its value.
        if (type.empty() || type[0] != 'f')
            continue;
        if (key == "min")
            min = stream.ParseFloat(text);
        else if (key == "max")
            max = stream.ParseFloat(text);
        else if (key == "value")
            value = stream.ParseFloat(text);
    }
}

void CAnimableFloat::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CAnimableFloat", key);
    SaveContents(stream);
    stream.EndBlock();
}

void CAnimableFloat::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CAnimableFloat contents");
    stream.WriteFloat("min", min);
    stream.WriteFloat("max", max);
    stream.WriteFloat("value", value);
}

void CAnimableFloat::WriteState(CDataStream& stream) const {
    stream.WriteFloat(min);
    stream.WriteFloat(max);
    stream.WriteFloat(value);
}

void CAnimableFloat::ReadState(CDataStream& stream) {
    min = stream.ReadFloat();
    max = stream.ReadFloat();
    value = stream.ReadFloat();
}

CAnimator::CAnimator(const CAnimator& other)
    : CLiveTracked(),
      type(other.type),
      startTime(other.startTime),
      speed(other.speed),
      cyclic(other.cyclic),
      offset(other.offset) {}

CAnimator::CAnimator(CDataStream& stream) {
    Load(stream);
}

void CAnimator::Init() {
    type = at_linear;
    startTime = 0;
    speed = 0;
    cyclic = false;
    offset = 0;
}

void CAnimator::SetTime(int time) {
    DistributeK(GetValueK(time));
}

float CAnimator::GetValueK(int time) {
    switch (type) {
        case at_linear:
            return ComputeK(time);
        case at_sinus:
            // One period rises and falls again: k = 0 gives sin(-pi/2) and so 0, k = 0.5 gives 1,
            // and k = 1 is back at 0.
            return (std::sin(ComputeK(time) * kTwoPi - kHalfPi) + 1) * 0.5f;
        default:
            return 0;
    }
}

float CAnimator::ComputeK(int time) {
    // GetPeriod is 0 here, so this case must leave before the division. The offset is returned as
    // it is, neither wrapped nor clamped.
    if (speed == 0)
        return offset;
    // Subtracts in 64 bits, since two 32-bit times can lie further apart than an int holds. Start
    // 100, speed 0.01 and time 150 give 50 / 100 = 0.5.
    float k = float(int64_t(time) - int64_t(startTime)) / GetPeriod() + offset;
    if (cyclic) {
        // trunc rounds toward zero, so a negative k leaves a negative fraction that is lifted by
        // one: 2.25 gives 0.25, and -0.25 gives 0.75.
        float fraction = k - std::trunc(k);
        return fraction < 0 ? fraction + 1 : fraction;
    }
    // A backward animation started with offset 0 runs from 1 down to 0.
    if (speed < 0 && k < 0)
        k += 1;
    if (k < 0)
        return 0;
    if (k > 1)
        return 1;
    return k;
}

void CAnimator::DistributeK(float k) {
    // The pointers are not owned, so a registered value must outlive its use here.
    for (CAnimableValue* value : values)
        value->SetK(k);
}

void CAnimator::ChangeSpeed(float s, int time) {
    // Must run before speed and startTime change, as it needs the old ones. It keeps the raw
    // progress, because GetValueK would shape an already shaped value a second time.
    offset = ComputeK(time);
    speed = s;
    SetStartTime(time);
}

void CAnimator::Stop(int time) {
    // With speed 0, ComputeK returns the offset stored by this call whatever the time.
    if (IsRunning())
        ChangeSpeed(0, time);
}

void CAnimator::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CAnimator", key);
    SaveContents(stream);
    stream.EndBlock();
}

void CAnimator::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CAnimator contents");
    stream.WriteAnimatorType("type", type);
    stream.WriteInt("startTime", startTime);
    stream.WriteFloat("speed", speed);
    stream.WriteBool("cyclic", cyclic);
    stream.WriteFloat("offset", offset);
}

void CAnimator::Load(CDataStream& stream) {
    std::string itemType, key, text;
    while (stream.ReadItem(itemType, key, text)) {
        if (itemType.empty())
            continue;
        switch (itemType[0]) {
            // The type can arrive as a name or, in an int item, as a number.
            case 'E':
                if (key == "type")
                    type = StrToAnimatorType(text);
                break;
            case 'i':
                if (key == "startTime") {
                    startTime = stream.ParseInt(text);
                } else if (key == "type") {
                    int32_t number = stream.ParseInt(text);
                    // The range check comes before the cast; a number outside it becomes at_undef.
                    type = number >= at_undef && number <= at_count ? EAnimatorType(number) : at_undef;
                }
                break;
            case 'b':
                if (key == "cyclic")
                    cyclic = stream.ParseBool(text);
                break;
            case 'f':
                if (key == "speed")
                    speed = stream.ParseFloat(text);
                else if (key == "offset")
                    offset = stream.ParseFloat(text);
                break;
            default:
                break;
        }
    }
}

void CAnimator::WriteState(CDataStream& stream) const {
    stream.WriteInt(int32_t(type));
    stream.WriteInt(startTime);
    stream.WriteFloat(speed);
    stream.WriteBool(cyclic);
    stream.WriteFloat(offset);
}

void CAnimator::ReadState(CDataStream& stream) {
    int32_t number = stream.ReadInt();
    type = number >= at_undef && number <= at_count ? EAnimatorType(number) : at_undef;
    startTime = stream.ReadInt();
    speed = stream.ReadFloat();
    cyclic = stream.ReadBool();
    offset = stream.ReadFloat();
}
