#include "model/unused_sources.h"

#include "model/calculation.h"
#include "model/language.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tolvanta;

namespace {

std::vector<std::string> Names(std::initializer_list<const char*> names)
{
    std::vector<std::string> out;
    for (const char* name : names)
        out.push_back(name);
    return out;
}

} // namespace

TEST(UnusedSources, NamesTheSymbolsTheFormulaNeverReads)
{
    // "ab" and "a" are prefixes of each other's texts; "ln" is also a function name.
    const SymbolTable symbols = Names({"a", "ab", "b", "ln", "м", "м2"});
    const struct {
        const char* Formula;
        std::vector<std::string> Unused;
    } cases[] = {
        {"a+ab+b+ln+м+м2", {}},
        {"a*b", Names({"ab", "ln", "м", "м2"})},          // once each
        {"ab/ab-ab", Names({"a", "b", "ln", "м", "м2"})}, // one name thrice
        {"sqrt(exp(м2))*ln", Names({"a", "ab", "b", "м"})},
        {"ln(a)+м", Names({"ab", "b", "ln", "м2"})}, // the function, not the variable
        {"-(((b)))^2", Names({"a", "ab", "ln", "м", "м2"})},
        {"2*3", symbols},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnusedNames(c.Formula, symbols), c.Unused) << c.Formula;
}

TEST(UnusedSources, UnparsableFormulaOrRepeatedNameReportsNothingFalse)
{
    const SymbolTable symbols = Names({"a", "b"});
    for (const char* formula : {"", "a+", "a+q", "(a"})
        EXPECT_TRUE(UnusedNames(formula, symbols).empty()) << formula;
    // A repeated name is used wherever its first place is, and listed once when it is not.
    EXPECT_TRUE(UnusedNames("a+b", Names({"a", "b", "a"})).empty());
    EXPECT_EQ(UnusedNames("b", Names({"a", "b", "a"})), Names({"a"}));
}

TEST(UnusedSources, EvaluationInGlobalOrderAndItsLine)
{
    Evaluation e("", "y", "");
    e.Formula = "t*R";
    for (const char* name : {"t", "дt"}) {
        TypeASource a;
        a.Name = name;
        a.Value = 1;
        a.StdUncert = 0.1;
        e.AddA(a);
    }
    TypeBSource b;
    b.Name = "R";
    b.Value = 2;
    b.StdUncert = 0.2;
    e.AddB(b);
    TypeBSource c = b;
    c.Name = "Rk";
    e.AddB(c);
    const std::vector<std::string> unused = UnusedSources(e);
    EXPECT_EQ(unused, Names({"дt", "Rk"}));

    EXPECT_EQ(UnusedSourcesLine(unused, true), "Джерела, яких немає у формулі моделі: дt, Rk");
    EXPECT_EQ(UnusedSourcesLine({}, true), "");
    EXPECT_EQ(UnusedSourcesLine(unused, false), "Источники, которых нет в формуле модели: дt, Rk");

    // The calculation itself takes such a source with a zero coefficient, so it changes
    // neither the estimate nor the uncertainty.
    CalculateEvaluation(e);
    EXPECT_EQ(e.SourcesA[1]->SensCoef, 0);
    EXPECT_EQ(e.SourcesB[1]->SensCoef, 0);
    EXPECT_DOUBLE_EQ(e.Value, 2);
    EXPECT_NEAR(e.StdUncert, std::hypot(0.1 * 2, 0.2 * 1), 1e-12);
}
