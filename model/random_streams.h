#pragma once
// Random number streams of the Monte Carlo propagation. Every stream is a function of a
// 64-bit key alone, and a run derives the key of each stream from its seed, the block of
// trials and the input sampled, so that the trials come out the same whatever thread draws
// them. A stream runs eight xoshiro256++ generators side by side, which the compiler turns
// into vector instructions, and hands out their outputs in a fixed order.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace tolvanta {

// The splitmix64 step: advances state and returns a well-mixed 64-bit value.
inline std::uint64_t SplitMix64(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// A key for a part of a run: distinct (key, part) pairs give unrelated keys.
inline std::uint64_t DeriveKey(std::uint64_t key, std::uint64_t part)
{
    std::uint64_t state = key ^ (part * 0xD1B54A32D192ED03ULL);
    SplitMix64(state);
    return SplitMix64(state);
}

class RandomStream {
  public:
    static constexpr int kLanes = 8;
    static constexpr int kBuffered = kLanes * 32;

    explicit RandomStream(std::uint64_t key);

    std::uint64_t Next()
    {
        if (m_pos == kBuffered)
            Refill();
        return m_buffer[m_pos++];
    }

    // A uniform deviate in the open interval (0, 1): an odd multiple of 2^-53.
    static double Open01(std::uint64_t bits)
    {
        const double d = std::bit_cast<double>((bits >> 12) | 0x3FF0000000000000ULL);
        return (d - 1.0) + 0x1p-53;
    }
    double NextOpen01() { return Open01(Next()); }

    // n uniform deviates in (0, 1), the same as n calls of NextOpen01.
    void Uniforms(double* out, std::size_t n);

    // A standard normal deviate by the ziggurat method of Marsaglia and Tsang.
    double Normal();

    // n standard normal deviates, the same as n calls of Normal.
    void Normals(double* out, std::size_t n);

  private:
    void Refill();

    alignas(64) std::uint64_t m_s0[kLanes], m_s1[kLanes], m_s2[kLanes], m_s3[kLanes];
    alignas(64) std::uint64_t m_buffer[kBuffered];
    int m_pos = kBuffered;
};

} // namespace tolvanta
