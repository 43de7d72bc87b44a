#include "model/sample_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tolvanta {

namespace {
constexpr std::size_t kHugePage = std::size_t(2) << 20;
} // namespace

void SampleArray::Free::operator()(double* p) const
{
    std::free(p);
}

SampleArray::SampleArray(std::size_t n)
{
    Resize(n);
}

void SampleArray::Resize(std::size_t n)
{
    if (n > m_capacity) {
        std::size_t capacity = std::max(n, m_capacity + m_capacity / 2);
        std::size_t bytes = capacity * sizeof(double);
        const bool huge = bytes >= 2 * kHugePage;
        if (huge) { // whole huge pages, as aligned_alloc wants a multiple of the alignment
            bytes = (bytes + kHugePage - 1) / kHugePage * kHugePage;
            capacity = bytes / sizeof(double);
        }
        void* memory = huge ? std::aligned_alloc(kHugePage, bytes)
                            : std::malloc(std::max<std::size_t>(bytes, 1));
        if (!memory)
            throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        if (huge)
            madvise(memory, bytes, MADV_HUGEPAGE);
#endif
        std::unique_ptr<double[], Free> fresh(static_cast<double*>(memory));
        if (m_size > 0)
            std::memcpy(fresh.get(), m_data.get(), std::min(m_size, n) * sizeof(double));
        m_data = std::move(fresh);
        m_capacity = capacity;
    }
    m_size = n;
}

namespace {
// Negative numbers have all bits flipped and positive ones the sign bit set, so that the
// keys compare as unsigned integers in the order of the numbers.
inline std::uint64_t KeyOf(double x)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
    return (bits >> 63) ? ~bits : bits | 0x8000000000000000ULL;
}

inline double ValueOf(std::uint64_t key)
{
    return std::bit_cast<double>((key >> 63) ? key & 0x7FFFFFFFFFFFFFFFULL : ~key);
}

// The keys live in the storage of doubles, so that no third array is needed; memcpy keeps
// that within the rules and compiles to plain moves.
inline std::uint64_t Load(const double* p, std::size_t i)
{
    std::uint64_t k;
    std::memcpy(&k, p + i, sizeof k);
    return k;
}

inline void Store(double* p, std::size_t i, std::uint64_t k)
{
    std::memcpy(p + i, &k, sizeof k);
}

// Six passes of 11, 11, 11, 11, 10 and 10 bits.
constexpr int kPasses = 6;
constexpr int kShift[kPasses] = {0, 11, 22, 33, 44, 54};
constexpr int kBits[kPasses] = {11, 11, 11, 11, 10, 10};
constexpr std::size_t kSmall = 256; // below this a comparison sort is quicker
} // namespace

void SortSamples(double* data, std::size_t n)
{
    if (n < kSmall) {
        // By the keys, so that -0 comes before +0 here too.
        std::sort(data, data + n, [](double a, double b) { return KeyOf(a) < KeyOf(b); });
        return;
    }
    std::vector<std::array<std::size_t, 2048>> counts(kPasses);
    for (auto& c : counts)
        c.fill(0);
    // One reading of the data turns values into keys and counts the digits of every pass.
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = KeyOf(data[i]);
        Store(data, i, k);
        for (int p = 0; p < kPasses; ++p)
            ++counts[p][(k >> kShift[p]) & ((1u << kBits[p]) - 1)];
    }
    SampleArray buffer(n);
    double* from = data;
    double* to = buffer.data();
    for (int p = 0; p < kPasses; ++p) {
        auto& c = counts[p];
        const std::size_t digits = std::size_t(1) << kBits[p];
        // A pass where every key has the same digit would move nothing.
        if (std::find(c.begin(), c.begin() + digits, n) != c.begin() + digits)
            continue;
        std::size_t sum = 0;
        for (std::size_t d = 0; d < digits; ++d) {
            const std::size_t count = c[d];
            c[d] = sum;
            sum += count;
        }
        const int shift = kShift[p];
        const std::uint64_t mask = digits - 1;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t k = Load(from, i);
            Store(to, c[(k >> shift) & mask]++, k);
        }
        std::swap(from, to);
    }
    for (std::size_t i = 0; i < n; ++i)
        data[i] = ValueOf(Load(from, i));
}

} // namespace tolvanta
