#include "engine/math/Random.h"

#include <chrono>
#include <cstdint>

namespace engine {

namespace {

// Marsaglia's xorshift128, seeded by a multiplicative recurrence so that nearby seeds part quickly.
struct Xorshift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;

    void Seed(int seed) {
        x = static_cast<uint32_t>(seed);
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }

    uint32_t Next() {
        uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

Xorshift128& Generator() {
    static Xorshift128 generator = [] {
        Xorshift128 seeded;
        seeded.Seed(static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count()));
        return seeded;
    }();
    return generator;
}

} // namespace

void Random::InitState(int seed) {
    Generator().Seed(seed);
}

float Random::Value() {
    // 23 random bits over 2^23 - 1, so that 1 itself can come up.
    return static_cast<float>(Generator().Next() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    float t = Value();
    // This form gives min and max exactly at t = 0 and t = 1; the clamp keeps rounding inside.
    float result = t * max + (1.0f - t) * min;
    return min <= max ? Mathf::Clamp(result, min, max) : Mathf::Clamp(result, max, min);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int>(static_cast<int64_t>(min) + Generator().Next() % span);
}

Vector3 Random::InsideUnitSphere() {
    return OnUnitSphere() * Mathf::Pow(Value(), 1.0f / 3.0f);
}

Vector3 Random::OnUnitSphere() {
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float radius = Mathf::Sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle), z};
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    float radius = Mathf::Sqrt(Value());
    return {radius * Mathf::Cos(angle), radius * Mathf::Sin(angle)};
}

Quaternion Random::RotationUniform() {
    // Shoemake's method: uniform over the unit 3-sphere of quaternions.
    float u1 = Value();
    float angle2 = Value() * 2.0f * Mathf::PI;
    float angle3 = Value() * 2.0f * Mathf::PI;
    float a = Mathf::Sqrt(1.0f - u1);
    float b = Mathf::Sqrt(u1);
    return Quaternion::Normalize(
        {a * Mathf::Sin(angle2), a * Mathf::Cos(angle2), b * Mathf::Sin(angle3), b * Mathf::Cos(angle3)});
}

} // namespace engine
