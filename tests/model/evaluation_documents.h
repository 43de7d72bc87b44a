// Documents shared by the tests of the evaluation file, its JSON form and the budget, and the
// file bytes that the file tests compare.
#pragma once

#include "model/evaluation_file.h"
#include "model/sources.h"

#include <sstream>
#include <string>

namespace tolvanta::test_documents {

// The bytes of the evaluation as the file holds them.
inline std::string Bytes(const Evaluation& e)
{
    std::ostringstream out;
    WriteEvaluation(out, e);
    return out.str();
}

// A small document with every kind of source, a nested evaluation with its own source,
// a correlation matrix and Cyrillic texts.
inline Evaluation SmallDocument()
{
    Evaluation e("Модель", "y", "мг");
    e.Description = "Опис оцінювання";
    e.Formula = "a+b*V+g";
    e.OutDistribution = DistKind::Student;
    e.Confidence = 0.9545;
    e.AddA(MakeTypeA("повторні", "a", "g", 0, 0, {10.1, 10.3, 10.2}));
    // A small probability keeps the normal quantile's integration short.
    e.AddB(MakeTypeB("", "b", "", 3, false, 0.5, 9, 11, DistKind::Normal));
    Evaluation nested("", "V", "mL");
    nested.Formula = "t";
    nested.AddB(MakeTypeB("", "t", "mL", 0, true, 100, 0.1, 0, DistKind::Triangular));
    e.AddC(nested);
    e.AddG(MakeTypeG("", "g", "mg/L", 0, true, {1.0, 1.2},
                     {{0, 1, 2}, {0.1, 1.0, 2.1}, {-0.1, 1.0, 1.9}}));
    e.Correlation = {{1, 0.5, 0, 0}, {0.5, 1, 0, 0}, {0, 0, 1, -0.25}, {0, 0, -0.25, 1}};
    return e;
}

// A current of 12 nA from a voltage and a resistance, I = U/R, in volts, ohms and amperes: every
// uncertainty, coefficient and contribution lies far below the fourth decimal, and R beyond
// five integer digits. Each input's standard uncertainty is given (one reading, known s).
inline Evaluation NanoampereDocument()
{
    Evaluation e("", "I", "А");
    e.Formula = "U/R";
    e.AddA(MakeTypeA("", "U", "В", 0, 1.2e-6, {1.2345e-3}));
    e.AddA(MakeTypeA("", "R", "Ом", 0, 20, {100000}));
    return e;
}

// Two correlated inputs of a sum whose uncertainties lie below the fourth decimal: the
// correlation adds a third of the variance.
inline Evaluation CorrelatedPairDocument()
{
    Evaluation e("", "y", "g");
    e.Formula = "a+b";
    e.AddA(MakeTypeA("", "a", "g", 0, 3e-5, {1}));
    e.AddA(MakeTypeA("", "b", "g", 0, 2e-5, {2}));
    e.Correlation = {{1, 0.5}, {0.5, 1}};
    return e;
}

// The small document with texts beyond the code page: the main evaluation's unit and
// description, a type A unit and a nested type B description.
inline Evaluation WideTextDocument()
{
    Evaluation e = SmallDocument();
    e.OutUnit = "мг/дм²";
    e.Description = "θ₀ — температура";
    e.SourcesA[0]->Unit = "мг/дм²";
    e.SourcesC[0]->SourcesB[0]->Description = "θ₀";
    return e;
}

// Two sources whose names the code page holds only as "??", and a unit it holds as "мг/дм?".
inline Evaluation GreekNamedDocument()
{
    Evaluation e("", "c", "мг/дм²");
    e.Formula = "θ₀+θ₁";
    e.AddB(MakeTypeB("", "θ₀", "мг/дм²", 0, false, 0, 1, 0, DistKind::Uniform));
    e.AddB(MakeTypeB("", "θ₁", "мг/дм²", 0, false, 2, 3, 0, DistKind::Uniform));
    e.Correlation = {{1, 0}, {0, 1}};
    return e;
}

} // namespace tolvanta::test_documents
