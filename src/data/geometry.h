// Interpolation and plane geometry for animation and editing. Screen coordinates: y grows downwards.
#pragma once

#include <cstdint>

// a at t0, b at t1, linear between; t is clamped into the range of t0 and t1 (either order).
float InterpolateLinear(float a, float b, int32_t t0, int32_t t1, float t);
// The same with an ease-in-ease-out (half a sine wave).
float InterpolateSinus(float a, float b, int32_t t0, int32_t t1, float t);
// Angle in [0, 2 pi) of the screen vector, 0 pointing up and pi/2 pointing right.
float GetVectorAngle(float x, float y);
float GetVectorAngleDeg(float x, float y);
// Distance from the point to the infinite line through the two points.
float GetPointLineDistance(float px, float py, float x1, float y1, float x2, float y2);
// Distance from the point to the segment; t receives the projection parameter (0 at the first
// end, 1 at the second). A segment of zero length gives the distance to its point and t = 0.
float GetPointSegmentDistanceEx(float px, float py, float x1, float y1, float x2, float y2, float& t);
float GetPointSegmentDistance(float px, float py, float x1, float y1, float x2, float y2);
// GetPointSegmentDistanceEx, and (nx, ny) the nearest point of the segment.
float GetNearestPointOnSegment(float px, float py, float x1, float y1, float x2, float y2, float& t, float& nx,
                               float& ny);
// A float truncated toward zero into 32 bits, saturating: NaN gives 0, values beyond the range its limits.
int32_t TruncToInt32(float v);
