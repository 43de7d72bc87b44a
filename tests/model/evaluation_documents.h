// Documents shared by the tests of the evaluation file, its JSON form and the budget, and the
// file bytes that the file tests compare.
#pragma once

#include "model/codec.h"
#include "model/evaluation_file.h"
#include "model/full_texts.h"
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

inline std::string Cp(const char* utf8)
{
    return Utf8ToCp1251(utf8);
}

// A small document with every kind of source, a nested evaluation with its own source,
// a correlation matrix and Cyrillic texts.
inline Evaluation SmallDocument()
{
    Evaluation e(Cp("Модель"), "y", Cp("мг"));
    e.Description = Cp("Опис оцінювання");
    e.Formula = "a+b*V+g";
    e.OutDistribution = DistKind::Student;
    e.Confidence = 0.9545;
    e.AddA(MakeTypeA(Cp("повторні"), "a", "g", 0, 0, {10.1, 10.3, 10.2}));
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
    Evaluation e("", "I", Cp("А"));
    e.Formula = "U/R";
    e.AddA(MakeTypeA("", "U", Cp("В"), 0, 1.2e-6, {1.2345e-3}));
    e.AddA(MakeTypeA("", "R", Cp("Ом"), 0, 20, {100000}));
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

// The small document with texts beyond the code page, kept in full beside their copies: the
// main evaluation's unit and description, a type A unit and a nested type B description.
inline Evaluation WideTextDocument()
{
    Evaluation e = SmallDocument();
    KeepText(e.Full, "OutUnit", "мг/дм²", e.OutUnit);
    KeepText(e.Full, "Description", "θ₀ — температура", e.Description);
    KeepText(e.SourcesA[0]->Full, "Unit", "мг/дм²", e.SourcesA[0]->Unit);
    KeepText(e.SourcesC[0]->SourcesB[0]->Full, "Description", "θ₀",
             e.SourcesC[0]->SourcesB[0]->Description);
    return e;
}

} // namespace tolvanta::test_documents
