// Time-driven animation: an animator turns the game time into a progress k in 0..1 (linear or sine,
// clamped or cyclic) and hands k to the animable values registered with it. An animable float maps
// k onto its own range [min, max] and remembers that it changed.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "data/enums.h"
#include "graphics/live_token.h"

class CDataStream;

class CAnimableValue {
public:
    virtual ~CAnimableValue() = default;
    virtual void SetK(float k) = 0;
    bool Changed() const { return changed; }

    // Set by every change of the value; cleared by whoever reads it to redo dependent work.
    bool changed = true;
};

class CAnimableFloat : public CAnimableValue {
public:
    // +infinity marks a range that was never set.
    static constexpr float kUnset = std::numeric_limits<float>::infinity();

    CAnimableFloat() = default;
    explicit CAnimableFloat(float initial) : value(initial) {}

    void SetK(float k) override;
    virtual void Load(CDataStream& stream);
    virtual void Save(CDataStream& stream, const std::string& key);
    virtual void SaveContents(CDataStream& stream);

    // Clears the changed flag.
    const float& GetValue() {
        changed = false;
        return value;
    }
    float PeekValue() const { return value; }
    void SetValue(float v) {
        value = v;
        changed = true;
    }
    void AddValue(float delta) {
        value += delta;
        changed = true;
    }
    float GetMin() const { return min; }
    float GetMax() const { return max; }
    void SetMin(float v) { min = v; }
    void SetMax(float v) { max = v; }
    void SetMinMax(float lo, float hi) {
        min = lo;
        max = hi;
    }
    bool HasRange() const { return min != kUnset || max != kUnset; }

    void WriteState(CDataStream& stream) const;
    void ReadState(CDataStream& stream);

    float min = kUnset;
    float max = kUnset;
    float value = 0;
};

class CAnimator : public CLiveTracked {
public:
    CAnimator() = default;
    // Copies the timing; the copy's value list is empty (its owner registers its own values).
    CAnimator(const CAnimator& other);
    explicit CAnimator(CDataStream& stream);
    CAnimator& operator=(const CAnimator&) = delete;
    virtual ~CAnimator() = default;

    void Init();
    void AddValue(CAnimableValue* value) { values.push_back(value); }
    const std::vector<CAnimableValue*>& GetValues() const { return values; }

    virtual void SetTime(int time);
    // ComputeK shaped by the type.
    virtual float GetValueK(int time);
    // Raw progress: offset at startTime, moving by speed per time unit.
    virtual float ComputeK(int time);
    virtual void DistributeK(float k);
    virtual int GetStartTime() const { return startTime; }
    virtual void SetStartTime(int time) { startTime = time; }
    virtual float GetPeriod() const { return speed == 0 ? 0.0f : 1 / speed; }
    // Start time and offset stay, so the position jumps.
    virtual void SetPeriod(float period) { SetSpeed(period == 0 ? 0.0f : 1 / period); }
    // Keeps the position continuous at `time`.
    virtual void ChangePeriod(float period, int time) { ChangeSpeed(period == 0 ? 0.0f : 1 / period, time); }
    virtual float GetSpeed() const { return speed; }
    virtual void SetSpeed(float s) { speed = s; }
    virtual void ChangeSpeed(float s, int time);
    virtual bool IsRunning() const { return speed != 0; }
    virtual bool IsStopped() const { return !IsRunning(); }
    // Freezes the position at its value at `time`.
    virtual void Stop(int time);
    virtual void SetCyclic(bool on) { cyclic = on; }
    virtual bool IsCyclic() const { return cyclic; }
    virtual void SaveContents(CDataStream& stream);

    EAnimatorType GetType() const { return type; }
    void SetType(EAnimatorType t) { type = t; }
    float GetOffset() const { return offset; }
    void SetOffset(float o) { offset = o; }

    void Save(CDataStream& stream, const std::string& key);
    void Load(CDataStream& stream);
    void WriteState(CDataStream& stream) const;
    void ReadState(CDataStream& stream);

private:
    std::vector<CAnimableValue*> values;  // not owned
    EAnimatorType type = at_linear;
    int32_t startTime = 0;
    float speed = 0;  // periods per time unit; 0 stopped, negative backwards
    bool cyclic = false;
    float offset = 0;  // k at startTime
};
