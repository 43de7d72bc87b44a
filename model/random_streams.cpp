#include "model/random_streams.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tolvanta {

namespace {
inline std::uint64_t Rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

// The ziggurat of 256 layers of equal area under f(x) = exp(-x^2/2), x >= 0. Layer 0 is
// the base strip of width R together with the tail beyond R; layer i >= 1 spans x < X[i]
// between the heights f(X[i]) and f(X[i + 1]). A deviate takes 8 bits of a 64-bit draw for
// the layer, 1 for the sign and 52 for the abscissa.
struct Ziggurat {
    static constexpr double R = 3.6541528853610088;
    double Width[256];        // X[i] / 2^52
    std::uint64_t Inner[256]; // 2^52 X[i+1] / X[i]: below it the point is under the curve
    double Height[257];       // f(X[i])

    Ziggurat()
    {
        auto f = [](double x) { return std::exp(-0.5 * x * x); };
        // The area of each layer: the base rectangle and the tail beyond R.
        const double v =
            R * f(R) + std::sqrt(std::numbers::pi / 2) * std::erfc(R / std::numbers::sqrt2);
        double x[257];
        x[0] = v / f(R);
        x[1] = R;
        for (int i = 1; i < 255; ++i)
            x[i + 1] = std::sqrt(-2 * std::log(f(x[i]) + v / x[i]));
        x[256] = 0;
        for (int i = 0; i < 256; ++i) {
            Width[i] = x[i] * 0x1p-52;
            Inner[i] = std::uint64_t(x[i + 1] / x[i] * 0x1p52);
        }
        for (int i = 0; i < 257; ++i)
            Height[i] = f(x[i]);
    }
};

const Ziggurat& Tables()
{
    static const Ziggurat tables;
    return tables;
}

// The rare case of a draw outside the inner rectangle of its layer, kept out of line so
// that the common case stays a short loop.
[[gnu::noinline]] double NormalEdge(RandomStream& s, const Ziggurat& z, unsigned layer, double x,
                                    bool negative)
{
    for (;;) {
        if (layer == 0) {
            // Marsaglia's method for the tail beyond R.
            double tx, ty;
            do {
                tx = -std::log(s.NextOpen01()) / Ziggurat::R;
                ty = -std::log(s.NextOpen01());
            } while (ty + ty < tx * tx);
            const double r = Ziggurat::R + tx;
            return negative ? -r : r;
        }
        const double y = z.Height[layer] + s.NextOpen01() * (z.Height[layer + 1] - z.Height[layer]);
        if (y < std::exp(-0.5 * x * x))
            return negative ? -x : x;
        // Rejected: a fresh draw, which may well land in an inner rectangle.
        const std::uint64_t r = s.Next();
        layer = unsigned(r & 0xFF);
        negative = (r >> 8) & 1;
        const std::uint64_t m = r >> 12;
        x = double(std::int64_t(m)) * z.Width[layer];
        if (m < z.Inner[layer])
            return negative ? -x : x;
    }
}

inline double NormalFrom(RandomStream& s, const Ziggurat& z)
{
    const std::uint64_t r = s.Next();
    const unsigned layer = unsigned(r & 0xFF);
    const std::uint64_t m = r >> 12;
    const double x = double(std::int64_t(m)) * z.Width[layer]; // m < 2^52: a signed conversion
    if (m < z.Inner[layer]) [[likely]]
        // The sign bit set without a branch, which would be mispredicted every other time.
        return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) | ((r & 0x100) << 55));
    return NormalEdge(s, z, layer, x, (r >> 8) & 1);
}
} // namespace

RandomStream::RandomStream(std::uint64_t key)
{
    std::uint64_t state = key;
    for (int j = 0; j < kLanes; ++j) {
        m_s0[j] = SplitMix64(state);
        m_s1[j] = SplitMix64(state);
        m_s2[j] = SplitMix64(state);
        m_s3[j] = SplitMix64(state);
    }
}

#if defined(__GNUC__)
// The eight generators in vector values of two lanes, which every x86-64 processor (SSE2)
// and most others work on natively.
typedef std::uint64_t Pair __attribute__((vector_size(16)));
constexpr int kPairs = RandomStream::kLanes / 2;

void RandomStream::Refill()
{
    Pair s0[kPairs], s1[kPairs], s2[kPairs], s3[kPairs];
    std::memcpy(s0, m_s0, sizeof s0);
    std::memcpy(s1, m_s1, sizeof s1);
    std::memcpy(s2, m_s2, sizeof s2);
    std::memcpy(s3, m_s3, sizeof s3);
    for (int r = 0; r < kBuffered; r += kLanes) {
        Pair out[kPairs];
        for (int k = 0; k < kPairs; ++k) {
            const Pair sum = s0[k] + s3[k];
            out[k] = ((sum << 23) | (sum >> 41)) + s0[k];
            const Pair t = s1[k] << 17;
            s2[k] ^= s0[k];
            s3[k] ^= s1[k];
            s1[k] ^= s2[k];
            s0[k] ^= s3[k];
            s2[k] ^= t;
            s3[k] = (s3[k] << 45) | (s3[k] >> 19);
        }
        std::memcpy(m_buffer + r, out, sizeof out);
    }
    std::memcpy(m_s0, s0, sizeof s0);
    std::memcpy(m_s1, s1, sizeof s1);
    std::memcpy(m_s2, s2, sizeof s2);
    std::memcpy(m_s3, s3, sizeof s3);
    m_pos = 0;
}
#else
void RandomStream::Refill()
{
    for (int r = 0; r < kBuffered; r += kLanes)
        for (int j = 0; j < kLanes; ++j) {
            m_buffer[r + j] = Rotl(m_s0[j] + m_s3[j], 23) + m_s0[j];
            const std::uint64_t t = m_s1[j] << 17;
            m_s2[j] ^= m_s0[j];
            m_s3[j] ^= m_s1[j];
            m_s1[j] ^= m_s2[j];
            m_s0[j] ^= m_s3[j];
            m_s2[j] ^= t;
            m_s3[j] = Rotl(m_s3[j], 45);
        }
    m_pos = 0;
}
#endif

void RandomStream::Uniforms(double* out, std::size_t n)
{
    while (n > 0) {
        if (m_pos == kBuffered)
            Refill();
        const std::size_t m = std::min<std::size_t>(n, std::size_t(kBuffered - m_pos));
        const std::uint64_t* in = m_buffer + m_pos;
        for (std::size_t i = 0; i < m; ++i)
            out[i] = Open01(in[i]);
        m_pos += int(m);
        out += m;
        n -= m;
    }
}

double RandomStream::Normal()
{
    return NormalFrom(*this, Tables());
}

void RandomStream::Normals(double* out, std::size_t n)
{
    const Ziggurat& z = Tables();
    for (std::size_t i = 0; i < n; ++i)
        out[i] = NormalFrom(*this, z);
}

} // namespace tolvanta
