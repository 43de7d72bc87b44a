#include "model/correlation_matrix.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {
Evaluation WithSources(int count)
{
    Evaluation eval("", "y", "");
    for (int i = 0; i < count; ++i) {
        TypeBSource b;
        b.Name = std::string(1, char('a' + i));
        eval.AddB(b);
    }
    return eval;
}
} // namespace

// An empty cell counts as 0, on the diagonal too: the engine reads only the coefficients
// above it.
TEST(CorrelationMatrix, CompletedToTheSourceCount)
{
    struct Case {
        const char* Name;
        int Sources;
        DoubleMatrix Given;
        DoubleMatrix Completed;
    };
    const Case cases[] = {
        {"nothing given", 2, {}, {{0, 0}, {0, 0}}},
        {"one source added", 3, {{1, 0.5}, {0.5, 1}}, {{1, 0.5, 0}, {0.5, 1, 0}, {0, 0, 0}}},
        {"rows of unequal length", 2, {{1}, {0.5, 1, 9}}, {{1, 0}, {0.5, 1}}},
        {"sources deleted", 1, {{1, 0.3}, {0.3, 1}}, {{1}}},
        {"complete already", 2, {{1, -0.2}, {-0.2, 1}}, {{1, -0.2}, {-0.2, 1}}},
        {"no sources", 0, {{1}}, {}},
    };
    for (const Case& c : cases) {
        Evaluation eval = WithSources(c.Sources);
        eval.Correlation = c.Given;
        CompleteCorrelation(eval);
        EXPECT_EQ(eval.Correlation, c.Completed) << c.Name;
    }
}

// Nested evaluations are sources of their parent; their own matrices stay as they are.
TEST(CorrelationMatrix, CountsNestedEvaluationsOnly)
{
    Evaluation eval = WithSources(1);
    Evaluation nested("", "n", "");
    nested.Correlation = {{1, 0.5}};
    eval.AddC(nested);
    CompleteCorrelation(eval);
    EXPECT_EQ(eval.Correlation, (DoubleMatrix{{0, 0}, {0, 0}}));
    EXPECT_EQ(eval.NestedAt(0)->Correlation, (DoubleMatrix{{1, 0.5}}));
}
