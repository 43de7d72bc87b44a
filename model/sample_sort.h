#pragma once
// Storage and sorting of Monte Carlo output values, the two steps that take longest after
// the trials themselves when done the ordinary way.

#include <cstddef>
#include <memory>

namespace tolvanta {

// An array of doubles left uninitialised. A large one is put on huge pages where the
// system offers them: mapping a fresh page costs more than filling it on some virtual
// machines, and millions of samples would touch thousands of small pages.
class SampleArray {
  public:
    SampleArray() = default;
    explicit SampleArray(std::size_t n);

    double* data() { return m_data.get(); }
    const double* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    double& operator[](std::size_t i) { return m_data[i]; }
    double operator[](std::size_t i) const { return m_data[i]; }
    double* begin() { return data(); }
    double* end() { return data() + m_size; }
    const double* begin() const { return data(); }
    const double* end() const { return data() + m_size; }

    // A new size; the first min(old, n) values stay. Storage grows by half again at least,
    // so that growing a block at a time copies each value a few times only.
    void Resize(std::size_t n);

  private:
    struct Free {
        void operator()(double* p) const;
    };
    std::unique_ptr<double[], Free> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Sorts n finite doubles (infinities allowed) ascending, -0 before +0, by a least-
// significant-digit radix sort of their bit patterns mapped to unsigned keys of the same
// order; uses a second array of n doubles. NaN must not occur.
void SortSamples(double* values, std::size_t n);

} // namespace tolvanta
