// The rules of the editor's source panel without a window: which record a panel makes, the
// first rule it breaks with the message in each language, what it tells on the way, and
// the checks of single fields.

#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/figure_edit.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/source_input.h"
#include "model/sources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <variant>

using namespace tolvanta;

namespace {

// Type A sources A1 (three observations) and A2, a type B source B1 and a computed source C1
// that has one of its own.
Evaluation Sources()
{
    // Added in this order, A2 and B1 get the global indices 1 and 2 that the change and delete
    // tests below expect.
    Evaluation eval("", "y", "");
    eval.AddA(MakeTypeA("", "A1", "", 0, 0, {1, 2, 3}));
    // A2 has one observation but a given deviation of 0.5, so it is accepted; the panel case "one
    // observation without a deviation" shows that a single observation alone is refused.
    eval.AddA(MakeTypeA("", "A2", "", 5, 0.5, {10}));
    eval.AddB(MakeTypeB("", "B1", "", 0, false, 4, 2, 0, DistKind::Uniform));
    Evaluation c1("", "C1", "");
    // C1 holds the nested computed source C2, which is why SourceToDelete refuses to delete C1
    // further down.
    c1.AddC(Evaluation("", "C2", ""));
    eval.AddC(c1);
    return eval;
}

// A type A panel whose count text always matches the number of filled observation slots; a case
// changes the count afterwards to break that match.
SourceInput TypeA(std::vector<std::string> observations)
{
    SourceInput input;
    input.Kind = SourceKind::A;
    input.Name = "N";
    // The count is kept as text, as the panel holds it, so cases can put any string in it, such as
    // "2,5" or "-1".
    input.ObservationCount = std::to_string(observations.size());
    input.Observations = std::move(observations);
    return input;
}

// The degrees row defaults to empty, which the panel reads as infinite degrees of freedom and
// reports through the steps callback (see StepsAreToldWhenTheyHappen).
SourceInput TypeB(DistKind distribution, ParameterForm form, std::array<std::string, 3> parameters,
                  std::string degrees = "")
{
    SourceInput input;
    input.Kind = SourceKind::B;
    input.Name = "N";
    input.Distribution = distribution;
    input.Form = form;
    input.Parameters = std::move(parameters);
    input.TypeBDegrees = std::move(degrees);
    return input;
}

// A panel with 2 repeats of 3 standards: three rows of three cells and two sample values. Raising
// RepeatCount or SampleCount past the filled rows makes the reader meet a cell that is not there,
// as the "beyond" cases show.
SourceInput Calibration()
{
    SourceInput input;
    input.Kind = SourceKind::G;
    input.Name = "N";
    input.RepeatCount = "2";
    input.StandardCount = "3";
    input.CalibrationData = {{"1", "2", "3"}, {"1.1", "2", "2.9"}, {"0.9", "2.1", "3"}};
    input.SampleCount = "2";
    input.Sample = {"1.5", "2.5"};
    return input;
}

// The message of the error the call throws, in the language asked for; empty when it throws
// none.
std::string Refusal(const std::function<void()>& call, bool ukrainian = true)
{
    // Only std::exception is caught, and ErrorText turns it into text in the chosen language. An
    // empty result therefore means the call returned normally, and the accept cases in FieldChecks
    // rely on that.
    try {
        call();
    } catch (const std::exception& error) {
        return ErrorText(error, ukrainian);
    }
    return {};
}

// The fixture is empty and only groups the tests; each test builds its own evaluation from
// Sources().
class SourceInputTest : public ::testing::Test {};

TEST_F(SourceInputTest, EachKindMakesItsRecord)
{
    const Evaluation eval = Sources();

    // "2,5" shows that a decimal comma is read like a point: the stored observations are 1, 2.5,
    // 3.
    SourceInput a = TypeA({"1", "2,5", "3"});
    a.Description = "d";
    a.Unit = "g";
    const PanelSource typeA = MakeAddedSource(eval, a);
    EXPECT_EQ(typeA.Kind, SourceKind::A);
    EXPECT_EQ(typeA.Name(), "N");
    EXPECT_EQ(typeA.A.Obs, DoubleArray({1, 2.5, 3}));
    EXPECT_EQ(typeA.A.Description, "d");
    EXPECT_EQ(typeA.A.Unit, "g");
    // With the default method the deviation comes from the observations, so SdGiven stays false.
    EXPECT_FALSE(typeA.A.SdGiven);

    // Switching to the given-deviation method makes the record read the deviation and the degrees
    // from their text fields: 0.3 and 7.
    a.Method = TypeAMethod::SdGiven;
    a.StandardDeviation = "0.3";
    a.TypeADegrees = "7";
    const PanelSource given = MakeAddedSource(eval, a);
    EXPECT_TRUE(given.A.SdGiven);
    EXPECT_EQ(given.A.Sd, 0.3);
    EXPECT_EQ(given.A.DegFree, 7);

    // The counts are stored as integers: the text "2" in RepeatCount becomes 2, and the grid and
    // the sample convert cell by cell.
    const PanelSource calibration = MakeAddedSource(eval, Calibration());
    EXPECT_EQ(calibration.Kind, SourceKind::G);
    EXPECT_EQ(calibration.G.CalibData, DoubleMatrix({{1, 2, 3}, {1.1, 2, 2.9}, {0.9, 2.1, 3}}));
    EXPECT_EQ(calibration.G.Sample, DoubleArray({1.5, 2.5}));
    EXPECT_EQ(calibration.G.RepeatCount, 2);

    // A computed source with no File set is built from the panel fields alone, so FromFile stays
    // false.
    SourceInput c;
    c.Kind = SourceKind::C;
    c.Description = "model";
    c.Name = "C9";
    c.Unit = "m";
    const PanelSource computed = MakeAddedSource(eval, c);
    EXPECT_EQ(computed.Name(), "C9");
    EXPECT_EQ(computed.C->ModelDescription, "model");
    EXPECT_EQ(computed.C->OutUnit, "m");
    EXPECT_FALSE(computed.FromFile);
}

// Every parameter of a type B record by its name, the unused ones included.
std::string NamedParameters(const TypeBSource& b)
{
    // Range holds either a CentreAndHalfWidth or a Bounds. Bounds are printed upper first, and
    // every other field is printed too, so a case also shows which fields stay zero.
    std::ostringstream s;
    if (const auto* c = std::get_if<CentreAndHalfWidth>(&b.Range))
        s << "centre " << c->Centre << " half-width " << c->HalfWidth;
    else
        s << "bounds " << std::get<Bounds>(b.Range).Upper << " " << std::get<Bounds>(b.Range).Lower;
    s << ", P " << b.Probability << ", trapezoid " << b.Centre << " " << b.HalfWidth1 << " "
      << b.HalfWidth2 << ", U " << b.HalfWidth;
    return s.str();
}

// Each row of the panel goes into the parameter that it means for the distribution, so
// that a shown source reads back into the same rows.
TEST_F(SourceInputTest, TypeBParametersFromTheirRows)
{
    struct Case {
        DistKind Distribution;
        ParameterForm Form;
        std::array<std::string, 3> Rows;
        const char* Parameters;
        double Value;
    };
    // Rows by distribution: Normal takes P, then centre and half-width, or upper and lower (3 and
    // 1 give the value 2). Uniform takes upper and lower and never reads the third row, so "x"
    // passes. Trapezoidal puts its rows into the trapezoid fields and leaves the range at 0 0.
    // U-shaped puts its first row into U, with value 0.
    const Case cases[] = {
        {DistKind::Normal, ParameterForm::Centre, {"0.95", "10", "0.5"},
         "centre 10 half-width 0.5, P 0.95, trapezoid 0 0 0, U 0", 10},
        {DistKind::Normal, ParameterForm::Bounds, {"0.9", "3", "1"},
         "bounds 3 1, P 0.9, trapezoid 0 0 0, U 0", 2},
        {DistKind::Uniform, ParameterForm::Bounds, {"4", "2", "x"},
         "bounds 4 2, P 0, trapezoid 0 0 0, U 0", 3},
        {DistKind::Triangular, ParameterForm::Centre, {"5", "0.5", ""},
         "centre 5 half-width 0.5, P 0, trapezoid 0 0 0, U 0", 5},
        {DistKind::Trapezoidal, ParameterForm::Bounds, {"1", "0.2", "0.3"},
         "bounds 0 0, P 0, trapezoid 1 0.2 0.3, U 0", 1},
        {DistKind::UShaped, ParameterForm::Centre, {"0.7", "", ""},
         "centre 0 half-width 0, P 0, trapezoid 0 0 0, U 0.7", 0},
    };
    for (const Case& c : cases) {
        // Each panel carries the degrees text "3", so every record must end up with DegFree 3
        // whatever its distribution.
        const PanelSource made =
            MakePanelSource(TypeB(c.Distribution, c.Form, c.Rows, "3"), SourceOperation::Add);
        const TypeBSource& b = made.B;
        // The trace prints the distribution as its underlying integer, so a failure names the
        // case.
        SCOPED_TRACE(int(c.Distribution));
        EXPECT_EQ(b.Distribution, c.Distribution);
        EXPECT_EQ(NamedParameters(b), c.Parameters);
        EXPECT_DOUBLE_EQ(b.Value, c.Value);
        EXPECT_EQ(b.DegFree, 3);
    }
}

// A certificate's value, expanded uncertainty U and coverage factor k: the normal source in
// the centre form, U its half-width and the probability k stands for, so that u is U/k (to
// the step of the coverage factor found again from that probability); U not above 0 and k
// outside 1..4 are refused.
TEST_F(SourceInputTest, NormalSourceFromACertificate)
{
    // Rows are value, U and k. For example "1,5", "0,3", "3" gives a half-width of 0.3 and u = 0.3
    // / 3 = 0.1. The k = 2 and k = 1 cases give 0.00004 / 2 = 0.00002 and 0.8 / 1 = 0.8.
    const struct {
        std::array<std::string, 3> Rows;
        double Probability, StdUncert;
        const char* Refused;
    } cases[] = {
        {{"10.00002", "0.000040", "2"}, 0.954499736103642, 0.000020, ""},
        {{"1,5", "0,3", "3"}, 0.997300203936740, 0.1, ""},
        {{"100", "0.8", "1"}, 0.682689492137086, 0.8, ""},
        {{"10", "0", "2"}, 0, 0, "Розширена невизначеність U повинна бути більше нуля!"},
        {{"10", "0.1", "0.9"}, 0, 0, "Коефіцієнт охоплення k повинен бути від 1 до 4!"},
        {{"10", "0.1", "5"}, 0, 0, "Коефіцієнт охоплення k повинен бути від 1 до 4!"},
    };
    for (const auto& c : cases) {
        // Degrees "0" is given so that only the coverage rows decide whether the panel is refused.
        const SourceInput input = TypeB(DistKind::Normal, ParameterForm::Coverage, c.Rows, "0");
        // Refused is a C string, so a case is a refusal exactly when its first character is not
        // the terminator.
        if (*c.Refused) {
            EXPECT_EQ(Refusal([&] { MakePanelSource(input, SourceOperation::Add); }), c.Refused);
            continue;
        }
        const TypeBSource b = MakePanelSource(input, SourceOperation::Add).B;
        // A certificate is stored in the centre form; the get below would throw if the range held
        // Bounds instead.
        ASSERT_TRUE(b.CentreForm());
        const auto& range = std::get<CentreAndHalfWidth>(b.Range);
        EXPECT_EQ(range.Centre, StrToValue(c.Rows[0]));
        EXPECT_EQ(range.HalfWidth, StrToValue(c.Rows[1]));
        // The probability is checked to 1e-14, while u is checked only to a relative 1e-5, because
        // u comes from a coverage factor found again from that probability.
        EXPECT_NEAR(b.Probability, c.Probability, 1e-14);
        EXPECT_DOUBLE_EQ(b.Value, range.Centre);
        EXPECT_NEAR(b.StdUncert, c.StdUncert, c.StdUncert * 1e-5) << c.Rows[2];
    }
}

// The first rule broken gives the message; the wording of some follows the operation and
// the language. Where a panel breaks two rules, the earlier one is told.
TEST_F(SourceInputTest, RefusalsInTheirOrder)
{
    struct Case {
        const char* Name;
        bool Ukrainian;
        SourceOperation Operation;
        std::function<void(SourceInput&)> Change;
        SourceInput Input;
        const char* Message;
    };
    // The operation decides the ending of some messages: an addition gives "not created" wording,
    // an apply gives "no changes" wording.
    const auto add = SourceOperation::Add;
    const auto apply = SourceOperation::Apply;
    auto none = [](SourceInput&) {};
    // In the second case, Russian is chosen but the addition still yields the same text as the
    // Ukrainian case; only the applied case gives the Russian sentence. Calibration counts, by
    // contrast, follow the language on an addition too.
    const Case cases[] = {
        {"no observations", true, add, [](SourceInput& i) { i.ObservationCount = "0"; }, TypeA({}),
         "Кількість спострежень вказана не вірно. Джерело не створено."},
        {"ru no observations, added", false, add, [](SourceInput& i) { i.ObservationCount = "0"; },
         TypeA({}), "Кількість спострежень вказана не вірно. Джерело не створено."},
        {"ru no observations, applied", false, apply,
         [](SourceInput& i) { i.ObservationCount = "-1"; }, TypeA({}),
         "Количестко наблюдейний указано не верно. Изменения не сделаны."},
        {"count no integer", true, add, [](SourceInput& i) { i.ObservationCount = "2,5"; },
         TypeA({}), "\"2,5\" - не ціле число! Помилка."},
        {"observation no number", true, add, none, TypeA({"1", "x", "y"}),
         "x - не число! Помилка."},
        {"observations beyond the slots", true, add,
         [](SourceInput& i) { i.ObservationCount = "3"; }, TypeA({"1", "2"}),
         "\" \" - не число! Помилка."},
        {"one observation without a deviation", true, add, none, TypeA({"5"}),
         "Недопустима операція з плаваючою комою"},
        {"deviation 0", true, add,
         [](SourceInput& i) {
             i.Method = TypeAMethod::SdGiven;
             i.StandardDeviation = "0";
         },
         TypeA({"1", "2"}), "Стандартне відхилення вказано не вірно. Джерело не створено."},
        {"ru deviation below 0, applied", false, apply,
         [](SourceInput& i) {
             i.Method = TypeAMethod::SdGiven;
             i.StandardDeviation = "-1";
         },
         TypeA({"1"}), "Стандартное отклонение указано неправильно. Изменения не сделаны."},
        {"the count before the deviation", true, add,
         [](SourceInput& i) {
             i.ObservationCount = "0";
             i.Method = TypeAMethod::SdGiven;
             i.StandardDeviation = "0";
         },
         TypeA({"1"}), "Кількість спострежень вказана не вірно. Джерело не створено."},
        {"degrees of freedom -3", true, apply,
         [](SourceInput& i) {
             i.Method = TypeAMethod::SdGiven;
             i.StandardDeviation = "1";
             i.TypeADegrees = "-3";
         },
         TypeA({"1"}), "Степені свободи менше або рівні нулю!"},
        {"no distribution", true, add, none,
         TypeB(DistKind::Student, ParameterForm::Bounds, {"1", "2", "3"}),
         "Такого закону розподілу нема! Зміни не зроблені."},
        {"half-width 0", true, add, none,
         TypeB(DistKind::Uniform, ParameterForm::Centre, {"3", "0", ""}),
         "Півширина інтервалу не може бути менше або рівна нулю!"},
        {"normal half-width -1", true, add, none,
         TypeB(DistKind::Normal, ParameterForm::Centre, {"0.9", "3", "-1"}),
         "Півширина інтервалу не може бути менше або рівна нулю!"},
        {"normal rows read centre first", true, add, none,
         TypeB(DistKind::Normal, ParameterForm::Bounds, {"p", "c", "h"}), "c - не число! Помилка."},
        {"probability 1", true, add, none,
         TypeB(DistKind::Normal, ParameterForm::Bounds, {"1", "2", "1"}, "3"),
         "Ймовірність повинна бути більшою за 0 і меншою за 1"},
        {"no repeats", true, add, [](SourceInput& i) { i.RepeatCount = "0"; }, Calibration(),
         "Кількість вимірів для калібрування вказана не вірно. Зміни не зроблені."},
        {"ru no standards", false, add, [](SourceInput& i) { i.StandardCount = "-2"; },
         Calibration(),
         "Количество калибровочных стандартов указано не правильно. Изменения не сделаны."},
        {"data read column by column", true, add,
         [](SourceInput& i) {
             i.CalibrationData[0][2] = "a";
             i.CalibrationData[1][0] = "b";
         },
         Calibration(), "a - не число! Помилка."},
        {"data beyond the grid", true, add, [](SourceInput& i) { i.RepeatCount = "3"; },
         Calibration(), "\" \" - не число! Помилка."},
        {"no sample", true, add, [](SourceInput& i) { i.SampleCount = "0"; }, Calibration(),
         "Кількість вимірів вказана не вірно. Зміни не зроблені."},
        {"sample beyond its rows", true, add, [](SourceInput& i) { i.SampleCount = "3"; },
         Calibration(), "\" \" - не число! Помилка."},
    };
    // Each case copies its panel before Change runs, so the shared helper panels stay untouched
    // from one case to the next.
    for (const Case& c : cases) {
        SourceInput input = c.Input;
        // Cases worth noting: a count of 3 with two slots reports the missing cell as a blank in
        // quotes. With rows "p", "c", "h", "c" is reported, so a normal panel reads its second row
        // before the probability. All of CalibrationData[0] is read before CalibrationData[1], so
        // "a" at [0][2] is met ahead of "b" at [1][0].
        c.Change(input);
        EXPECT_EQ(Refusal([&] { MakePanelSource(input, c.Operation); }, c.Ukrainian), c.Message)
            << c.Name;
    }
}

// The observations are listed as soon as they are read, and infinite degrees of freedom
// are told when met, even when a later rule refuses the record.
TEST_F(SourceInputTest, StepsAreToldWhenTheyHappen)
{
    // Told records, in order, every callback the panel made; Refused says only whether the call
    // threw. The refusal text itself is not compared here.
    struct Case {
        const char* Name;
        bool Ukrainian;
        SourceOperation Operation;
        SourceInput Input;
        std::vector<std::string> Told;
        bool Refused;
    };
    // A given deviation of 0 is refused, but only after the two observations have been read and
    // reported as "read 2".
    SourceInput deviationZero = TypeA({"1", "2"});
    deviationZero.Method = TypeAMethod::SdGiven;
    deviationZero.StandardDeviation = "0";
    // Empty degrees with a given deviation: the one observation is reported first, then the
    // message that the degrees count as infinite.
    SourceInput infiniteA = TypeA({"7"});
    infiniteA.Method = TypeAMethod::SdGiven;
    infiniteA.StandardDeviation = "2";
    infiniteA.TypeADegrees = "";
    const auto add = SourceOperation::Add;
    const auto apply = SourceOperation::Apply;
    // In the last case, degrees "x" is reported as infinity before the record is refused; its rows
    // also hold probability 1, which the refusal case "probability 1" rejects.
    const Case cases[] = {
        {"observations, then refused", true, add, deviationZero, {"read 2"}, true},
        {"observation no number", true, add, TypeA({"1", "x"}), {}, true},
        {"type A, infinite",
         true,
         add,
         infiniteA,
         {"read 1", "Степінь свободи вважається рівною безмежності.|Безмежність"},
         false},
        {"type B, ru added",
         false,
         add,
         TypeB(DistKind::Uniform, ParameterForm::Bounds, {"1", "2", ""}, ""),
         {"Степень свободы считается равной бесконечности.|Бесконечность"},
         false},
        // Applying writes the Russian word with a Latin "c".
        {"type B, ru applied",
         false,
         apply,
         TypeB(DistKind::Uniform, ParameterForm::Bounds, {"1", "2", ""}, "0"),
         {"Степень свободы считается равной бесконечности|Беcконечность"},
         false},
        // The word typed is no default to tell of, in either language's spelling.
        {"type B, infinity typed",
         true,
         add,
         TypeB(DistKind::Uniform, ParameterForm::Bounds, {"1", "2", ""}, "Безмежність"),
         {},
         false},
        {"type B, ru infinity typed with a Latin c",
         false,
         apply,
         TypeB(DistKind::Uniform, ParameterForm::Bounds, {"1", "2", ""}, "Беcконечность"),
         {},
         false},
        {"told, then refused",
         true,
         add,
         TypeB(DistKind::Normal, ParameterForm::Bounds, {"1", "2", "1"}, "x"),
         {"Степінь свободи вважається рівною безмежності.|Безмежність"},
         true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> told;
        // The first callback receives the number of observations read; the second receives the
        // message and the word put in the degrees field, both turned into text in the case's
        // language.
        const SourceInputSteps steps{
            [&](int count) { told.push_back("read " + std::to_string(count)); },
            [&](const Message& message, const Message& word) {
                told.push_back(MessageText(message, c.Ukrainian) + "|" +
                               MessageText(word, c.Ukrainian));
            }};
        // The refusal text is always produced in Ukrainian, but only whether it is empty is
        // compared.
        const std::string refusal = Refusal([&] { MakePanelSource(c.Input, c.Operation, steps); });
        EXPECT_EQ(told, c.Told) << c.Name;
        EXPECT_EQ(!refusal.empty(), c.Refused) << c.Name << ": " << refusal;
    }
}

TEST_F(SourceInputTest, NamesOfAddedAndChangedSources)
{
    const Evaluation eval = Sources();
    const std::string taken = "Така змінна вже є.Джерело не створено.";
    SourceInput input = TypeA({"1", "2"});

    // B1 is a type B source, so adding a type A source under its name is refused whatever the
    // kind.
    input.Name = "B1";
    EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, input); }), taken);
    // A changed source may keep its own name but not take another's.
    const SourceChange kept = MakeChangedSource(eval, "B1", input);
    EXPECT_EQ(kept.Old.Source.Kind, SourceKind::B);
    EXPECT_EQ(kept.Old.GlobalIndex, 2);
    EXPECT_EQ(kept.New.Name(), "B1");
    // Taking another source's name is refused with the same wording as for an addition.
    EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "A1", input); }), taken);

    input.Name = "Z";
    // An empty shown name means nothing is chosen to change, and that is refused before the panel
    // is looked at.
    EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "", input); }),
              "Не вказана змінна.Зміни не зроблені");
    // "b1" is not found, so names are compared case by case as written.
    EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "b1", input); }),
              "Такої змінної немає. Зміни не зроблені.");
    EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "Q", input); }, false),
              "Такой переменной не существует. Изменения не сделаны.");
    input.Name = "A2";
    EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, input); }, false),
              "Такая переменная уже есть. Источник не создан.");

    // A name of blanks, or none, is refused ahead of every other rule, for each kind and for
    // a change as for an addition: the source would stand nameless in the matrix and file.
    for (const char* blank : {"", " ", "\t \u00A0"}) {
        SCOPED_TRACE(std::string("name '") + blank + "'");
        for (SourceInput nameless : {TypeA({"1", "2"}), TypeA({}), Calibration(),
                                     TypeB(DistKind::Uniform, ParameterForm::Bounds, {})}) {
            nameless.Name = blank;
            EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, nameless); }),
                      "Змінна повинна мати назву.");
            EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "B1", nameless); }),
                      "Змінна повинна мати назву.");
        }
    }
    input.Name = "";
    EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, input); }, false),
              "Переменная должна иметь название.");

    // ChangeRefusedText puts a space after the error text and then the language's "no changes"
    // ending.
    const std::string refused = ChangeRefusedText(TolvantaError("x."), false);
    EXPECT_EQ(refused, "x. Изменения не сделаны.");
    EXPECT_EQ(ChangeRefusedText(TolvantaError("x."), true), "x. Зміни не зроблені.");
}

// A computed source read from a file bears the name the file gives it, which must be free
// and visible too; a damaged file is refused with the reader's message.
TEST_F(SourceInputTest, ComputedSourceFromAFile)
{
    // The files go in gtest's temporary folder. The checks in this test are non-fatal, so the
    // removals at the end still run when one of them fails.
    const std::filesystem::path folder = ::testing::TempDir();
    const std::string file = (folder / "source_input_other.tvl").string();
    const std::string damaged = (folder / "source_input_damaged.tvl").string();
    // The file's main evaluation is named B1, which is already in Sources(). Its nested Z1 becomes
    // the one computed source counted in the loaded record.
    Evaluation other("from a file", "B1", "m");
    other.AddC(Evaluation("", "Z1", ""));
    WriteEvaluationFile(file, other);
    // The damaged file holds plain text that the evaluation reader cannot take as an evaluation.
    if (std::FILE* f = std::fopen(damaged.c_str(), "wb")) {
        std::fputs("no evaluation", f);
        std::fclose(f);
    }
    const Evaluation eval = Sources();
    SourceInput input;
    input.Kind = SourceKind::C;
    input.Name = "W";
    input.File = file;

    // The panel name "W" is replaced by the file's name B1, so adding is refused as a taken name
    // even though "W" is free.
    EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, input); }),
              "Така змінна вже є.Джерело не створено.");
    // Changing B1 itself accepts the same file, because a changed source may keep its own name.
    const SourceChange change = MakeChangedSource(eval, "B1", input);
    EXPECT_TRUE(change.New.FromFile);
    EXPECT_EQ(change.New.Name(), "B1");
    EXPECT_EQ(change.New.C->CountC(), 1);

    // A file whose main evaluation has no name gives a nameless source.
    WriteEvaluationFile(file, Evaluation("", "", "m"));
    EXPECT_EQ(Refusal([&] { MakeAddedSource(eval, input); }), "Змінна повинна мати назву.");
    EXPECT_EQ(Refusal([&] { MakeChangedSource(eval, "B1", input); }), "Змінна повинна мати назву.");

    input.File = damaged;
    // The reader's FileError comes through as it is rather than as a translated refusal, so only
    // its type is checked.
    EXPECT_THROW(MakeAddedSource(eval, input), FileError);
    std::filesystem::remove(file);
    std::filesystem::remove(damaged);
}

TEST_F(SourceInputTest, SourceToDelete)
{
    const Evaluation eval = Sources();
    // The shown choice and the panel name are both "A2", giving global index 1 in the order
    // sources were added.
    const FoundSource found = SourceToDelete(eval, "A2", "A2");
    EXPECT_EQ(found.GlobalIndex, 1);
    // The panel's name counts; the choice only has to be made.
    EXPECT_EQ(SourceToDelete(eval, "A1", "B1").GlobalIndex, 2);

    struct Case {
        const char* Shown;
        const char* Name;
        const char* Message;
    };
    // The expected texts come with Russian chosen: an empty choice, a name that is not in the
    // evaluation, and C1, which is refused because it holds the nested computed source C2.
    const Case cases[] = {
        {"", "A1", "Не вказана змінна. Нічого не видалено"},
        {"A1", "nobody", "Такої змінної немає. Нічого не видалено."},
        {"C1", "C1",
         "Эта переменная включает в себя переменные, которые вычисляются(вложенные "
         "оценивания). Для ее удаления необходимо сперва удалить эти переменные. Ничего не "
         "удалено"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal([&] { SourceToDelete(eval, c.Shown, c.Name); }, false), c.Message)
            << c.Name;
}

TEST_F(SourceInputTest, FieldChecks)
{
    struct Case {
        bool Ukrainian;
        std::function<void()> Check;
        const char* Message; // empty: accepted
    };
    const auto normal = DistKind::Normal;
    // Each check throws on bad text and returns normally otherwise, so an empty Message marks an
    // accepted value.
    const Case cases[] = {
        {true, [] { CheckObservationCount("4"); }, ""},
        {true, [] { CheckObservationCount("0"); },
         "Кількість спостережень задано некоректно. Змініть значення."},
        {false, [] { CheckObservationCount("abc"); }, "Не число. Измените значение."},
        {true, [&] { CheckFirstParameter("0,9", normal); }, ""},
        {true, [&] { CheckFirstParameter("1", normal); }, "Повинне бути значення від 0 до 1!"},
        {false, [&] { CheckFirstParameter("0", normal); }, "Должно быть значение от 0 до 1!"},
        {true, [] { CheckFirstParameter("1", DistKind::Uniform); }, ""},
        {true, [] { CheckFirstParameter("", DistKind::Uniform); }, "\" \" - не число! Помилка."},
        {true, [] { CheckCalibrationCount("2.5", CalibrationCount::Repeats); },
         "Занадто мало вимірів"},
        {false, [] { CheckCalibrationCount("-1", CalibrationCount::Standards); },
         "Слишком мало стандартов"},
        {true, [] { CheckCalibrationCount("0", CalibrationCount::Sample); },
         "Занадто мало вимірювань"},
        {true, [] { CheckCalibrationCount("3", CalibrationCount::Sample); }, ""},
        {true, [] { ObservationsToEnter("100000"); }, ""},
        {true, [] { ObservationsToEnter("100001"); },
         "Кількість спостережень задано некоректно. Змініть значення."},
        {true, [] { ObservationsToEnter("abc"); },
         "Кількість спостережень задано некоректно. Змініть значення."},
        {false, [] { ObservationsToEnter(""); },
         "Количество наблюдений указано некоректно. Измените значение."},
        {true, [] { CalibrationGridShape("10000", "1"); }, ""},
        {true, [] { CalibrationGridShape("x", "1"); },
         "Помилка. Невірно задана кількість вимірювань або стандартних зразків."},
        {false, [] { CalibrationGridShape("1", "10001"); },
         "Ошибка. Неправильно задано количество измерений или стандартных образцов."},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Refusal(cases[i].Check, cases[i].Ukrainian), cases[i].Message) << "case " << i;
    }
    // Besides checking, CheckObservationCount returns the count, read past the blanks around it.
    EXPECT_EQ(CheckObservationCount(" 12 "), 12);
}

// Counts read as the editor's fields read integers: one sign, decimal digits, white space of
// any kind around them, and 32 bits at most.
TEST_F(SourceInputTest, IntegersAsCountFieldsReadThem)
{
    struct Case {
        const char* Text;
        std::optional<std::int32_t> Value;
    };
    // -2147483648 is written as -2147483647 - 1 because 2147483648 does not fit in an int; only
    // the result of the subtraction is the 32-bit minimum. "2147483648" one above the maximum is
    // refused, as is a 20-digit string. No-break, ideographic, thin spaces and the line separator
    // count as white space.
    const Case cases[] = {
        {"5", 5},
        {" +5\t", 5},
        {"-00012", -12},
        {"\u00A07\u3000", 7},
        {"\u20096\u2028", 6},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"- 5", std::nullopt},
        {"5 5", std::nullopt},
        {"5.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1,000", std::nullopt},
        {"\u22125", std::nullopt}, // a minus sign is no hyphen
        {"\uFF15", std::nullopt},  // nor is a wide digit a digit
        {"\u200B2", std::nullopt}, // a zero-width space is no blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInteger(c.Text), c.Value) << "[" << c.Text << "]";
}

} // namespace

// A figure typed into the table of sources: every distribution and form keeps its shape and
// what else is typed, and the source made of the edited panel has the figure asked for, its
// other figure unchanged. Rows still empty count as zero.
TEST(FigureEdit, EveryFormTakesTheTypedFigure)
{
    using F = ParameterForm;
    const struct {
        DistKind Kind;
        ParameterForm Form;
        std::array<std::string, 3> Rows;
    } panels[] = {
        {DistKind::Normal, F::Bounds, {"0.9545", "10.2", "9.8"}},
        {DistKind::Normal, F::Centre, {"0.99", "10", "0,3"}},
        {DistKind::Normal, F::Coverage, {"10", "0.04", "2"}},
        {DistKind::Uniform, F::Bounds, {"10.5", "9.5", ""}},
        {DistKind::Uniform, F::Bounds, {"", "", ""}},
        {DistKind::Triangular, F::Centre, {"10", "0.2", ""}},
        {DistKind::Trapezoidal, F::Bounds, {"10", "0.3", "0.1"}},
    };
    // Only the rows the edit sets are replaced, each written back as text by RoundTripText; the
    // record is then remade with Apply, as the panel would do.
    auto made = [](SourceInput input, const FigureEdit& edit) {
        for (int row = 0; row < 3; ++row)
            if (edit.Parameters[row])
                input.Parameters[row] = RoundTripText(*edit.Parameters[row]);
        return MakePanelSource(input, SourceOperation::Apply).B;
    };
    for (const auto& p : panels) {
        const SourceInput input = TypeB(p.Kind, p.Form, p.Rows);
        const bool empty = p.Rows[0].empty();
        // The all-empty panel is compared with a default TypeBSource, whose zero figures stand for
        // the empty rows.
        const TypeBSource before =
            empty ? TypeBSource{} : MakePanelSource(input, SourceOperation::Apply).B;
        // EstimateEdit moves the value to 12.5 while u stays as before; UncertaintyEdit below sets
        // u to 0.7 while the value stays.
        const TypeBSource moved = made(input, EstimateEdit(input, 12.5));
        EXPECT_NEAR(moved.Value, 12.5, 1e-12) << p.Rows[1];
        EXPECT_NEAR(moved.StdUncert, before.StdUncert, 1e-12) << p.Rows[1];
        const TypeBSource spread = made(input, UncertaintyEdit(input, 0.7));
        EXPECT_NEAR(spread.StdUncert, 0.7, 1e-12) << p.Rows[1];
        EXPECT_NEAR(spread.Value, before.Value, 1e-12) << p.Rows[1];
        // The trapezoid's half-widths 0.3 and 0.1 keep their ratio 0.1 / 0.3 = 1/3 after the
        // uncertainty is changed.
        if (p.Kind == DistKind::Trapezoidal)
            EXPECT_NEAR(spread.HalfWidth2 / spread.HalfWidth1, 1.0 / 3, 1e-12); // the shape kept
    }

    // A U-shaped distribution is centred on zero; the mean of observations is no input; u
    // must be above zero.
    const SourceInput ushaped = TypeB(DistKind::UShaped, F::Bounds, {"1", "", ""});
    EXPECT_THROW(EstimateEdit(ushaped, 1), TolvantaError);
    EXPECT_NEAR(made(ushaped, UncertaintyEdit(ushaped, 2)).StdUncert, 2, 1e-12);
    // A type A panel with observations accepts neither edit; its figures come only from the
    // observations.
    EXPECT_THROW(EstimateEdit(TypeA({"1", "2"}), 1), TolvantaError);
    EXPECT_THROW(UncertaintyEdit(TypeA({"1", "2"}), 1), TolvantaError);
    // A target u of 0 is refused, as the comment above requires u to be above zero.
    EXPECT_THROW(UncertaintyEdit(TypeB(DistKind::Uniform, F::Centre, {"1", "1", ""}), 0),
                 TolvantaError);
    // "x" in the row the estimate would move gives a ConvertError rather than a TolvantaError.
    EXPECT_THROW(EstimateEdit(TypeB(DistKind::Uniform, F::Bounds, {"x", "1", ""}), 1),
                 ConvertError);
    // With a given deviation and a count of 4, u = 0.5 needs s = 0.5 × √4 = 1. The single
    // observation slot plays no part.
    SourceInput given = TypeA({"10"});
    given.Method = TypeAMethod::SdGiven;
    given.ObservationCount = "4";
    EXPECT_EQ(*UncertaintyEdit(given, 0.5).StandardDeviation, 1.0); // u = s / √n
}
