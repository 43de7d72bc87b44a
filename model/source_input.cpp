#include "model/source_input.h"

#include "model/document.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/language.h"
#include "model/number_format.h"
#include "model/sources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tolvanta {

namespace {

// A message pair, or one wording for both languages.
struct BilingualText {
    const char* Uk;
    const char* Ru;
    std::string Text() const { return Msg(Uk, Ru ? Ru : Uk); }
};

[[noreturn]] void Refuse(const BilingualText& reason)
{
    throw TolvantaError(reason.Text());
}

// The reasons whose wording depends on whether a source is added or applied.
struct RefusalReasons {
    BilingualText ObservationCount;
    BilingualText StandardDeviation;
    BilingualText InfiniteDegrees;
    BilingualText InfinityWord;
};

const RefusalReasons kAddReasons{
    {"Кількість спострежень вказана не вірно. Джерело не створено.", nullptr},
    {"Стандартне відхилення вказано не вірно. Джерело не створено.",
     "Стандартное отклонение указано не верно. Источник не создан."},
    {"Степінь свободи вважається рівною безмежності.",
     "Степень свободы считается равной бесконечности."},
    {"Безмежність", "Бесконечность"},
};

// The Russian word of infinity in the field carries a Latin "c" when a change is applied.
const RefusalReasons kApplyReasons{
    {"Кількість спострежень вказана не вірно. Зміни не зроблені.",
     "Количестко наблюдейний указано не верно. Изменения не сделаны."},
    {"Стандартне відхилення вказано не вірно. Зміни не зроблені.",
     "Стандартное отклонение указано неправильно. Изменения не сделаны."},
    {"Степінь свободи вважається рівною безмежності.",
     "Степень свободы считается равной бесконечности"},
    {"Безмежність", "Беcконечность"},
};

const RefusalReasons& Reasons(SourceOperation operation)
{
    return operation == SourceOperation::Add ? kAddReasons : kApplyReasons;
}

const BilingualText kNameTaken{"Така змінна вже є.Джерело не створено.",
                               "Такая переменная уже есть. Источник не создан."};
const BilingualText kNoName{"Змінна повинна мати назву.", "Переменная должна иметь название."};

// A source without a visible name could not be told apart from another in the correlation
// matrix, the formula editor or the file: spaces, tabs and no-break spaces alone.
bool Nameless(std::string_view name)
{
    while (!name.empty()) {
        const std::string_view blank = name.starts_with("\u00A0") ? "\u00A0" : name.substr(0, 1);
        if (blank != " " && blank != "\t" && blank != "\u00A0")
            return false;
        name.remove_prefix(blank.size());
    }
    return true;
}

const BilingualText kNoDistribution{"Такого закону розподілу нема! Зміни не зроблені.",
                                    "Такого закона распределения нет. Изменения не сделаны."};
const BilingualText kExpandedUncertainty{"Розширена невизначеність U повинна бути більше нуля!",
                                         "Расширенная неопределенность U должна быть больше нуля!"};
const BilingualText kCoverageFactor{"Коефіцієнт охоплення k повинен бути від 1 до 4!",
                                    "Коэффициент охвата k должен быть от 1 до 4!"};

// The probability of the interval ±k·u of a normal distribution: what the certificate's k
// stands for. Beyond k = 4 the probability is too close to 1 for the coverage factor to be
// found from it again.
double CoveredProbability(double k)
{
    if (!(k >= 1 && k <= 4))
        Refuse(kCoverageFactor);
    return std::erf(k / std::sqrt(2.0));
}

const BilingualText kHalfWidth{"Півширина інтервалу не може бути менше або рівна нулю!",
                               "Полуширина интервала не может быть меньше или равна нулю!"};
const BilingualText kDegreesNotPositive{"Степені свободи менше або рівні нулю!",
                                        "Степени свободы меньше или равны нулю!"};
const BilingualText kNothingChanged{" Зміни не зроблені.", " Изменения не сделаны."};
const BilingualText kObservationCountWrong{
    "Кількість спостережень задано некоректно. Змініть значення.",
    "Количество наблюдений указано некоректно. Измените значение."};

// The white space a count may carry around it: the characters the editor's fields trim.
constexpr std::string_view kBlanks[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool StripBlank(std::string_view& text, bool front)
{
    for (std::string_view blank : kBlanks)
        if (front ? text.starts_with(blank) : text.ends_with(blank)) {
            front ? text.remove_prefix(blank.size()) : text.remove_suffix(blank.size());
            return true;
        }
    return false;
}

// A count typed where an integer is required.
std::int32_t IntegerField(const std::string& text)
{
    if (const std::optional<std::int32_t> n = ParseInteger(text))
        return *n;
    throw ConvertError((text.empty() ? std::string("\" \"") : "\"" + text + "\"") +
                       Msg(" - не ціле число! Помилка.", " - не целое число! Ошибка."));
}

double ValueOf(const std::string& text)
{
    return StrToValue(text);
}

// The text at a position of a list; beyond its end, an empty one.
const std::string& TextAt(const std::vector<std::string>& texts, std::int64_t i)
{
    static const std::string none;
    return i < std::int64_t(texts.size()) ? texts[i] : none;
}

bool OffersDistribution(DistKind kind)
{
    return kind == DistKind::Normal || kind == DistKind::Uniform || kind == DistKind::Triangular ||
           kind == DistKind::Trapezoidal || kind == DistKind::UShaped;
}

// The user who typed the word of infinity, in either language or spelling, needs no telling.
void TellDegreesInfinite(const RefusalReasons& reasons, const SourceInputSteps& steps,
                         const std::string& typed)
{
    for (const RefusalReasons* words : {&kAddReasons, &kApplyReasons})
        for (const char* word : {words->InfinityWord.Uk, words->InfinityWord.Ru})
            if (typed == word)
                return;
    if (steps.DegreesInfinite)
        steps.DegreesInfinite(reasons.InfiniteDegrees.Text(), reasons.InfinityWord.Text());
}

TypeASource MakeTypeAInput(const SourceInput& input, SourceOperation operation,
                           const SourceInputSteps& steps)
{
    const RefusalReasons& reasons = Reasons(operation);
    const std::int32_t n = IntegerField(input.ObservationCount);
    if (n < 1)
        Refuse(reasons.ObservationCount);
    DoubleArray obs;
    for (std::int64_t k = 0; k < n; ++k)
        obs.push_back(ValueOf(TextAt(input.Observations, k)));
    if (steps.ObservationsRead)
        steps.ObservationsRead(n);

    double sd = 0;
    std::int32_t degFree = 0;
    if (input.Method == TypeAMethod::SdGiven) {
        sd = ValueOf(input.StandardDeviation);
        if (!(sd > 0))
            Refuse(reasons.StandardDeviation);
        // Typed degrees of freedom must be positive; a text that is no integer is infinity.
        const std::optional<std::int32_t> typed = ParseInteger(input.TypeADegrees);
        if (!typed)
            TellDegreesInfinite(reasons, steps, input.TypeADegrees);
        else if (*typed <= 0)
            Refuse(kDegreesNotPositive);
        else
            degFree = *typed;
    }
    return MakeTypeA(input.Description, input.Name, input.Unit, degFree, sd, obs);
}

// Degrees of freedom of a type B source: a text that is no integer, or an integer of 0 or
// less, is infinity.
std::int32_t TypeBDegrees(const SourceInput& input, SourceOperation operation,
                          const SourceInputSteps& steps)
{
    const std::optional<std::int32_t> typed = ParseInteger(input.TypeBDegrees);
    if (typed && *typed > 0)
        return *typed;
    TellDegreesInfinite(Reasons(operation), steps, input.TypeBDegrees);
    return 0;
}

// The interval of two typed rows: the upper and lower bound, or the centre and a
// half-width, which must be positive.
TypeBInterval TypedInterval(bool centreForm, double first, double second)
{
    if (!centreForm)
        return Bounds{first, second};
    if (!(second > 0))
        Refuse(kHalfWidth);
    return CentreAndHalfWidth{first, second};
}

TypeBSource MakeTypeBInput(const SourceInput& input, SourceOperation operation,
                           const SourceInputSteps& steps)
{
    if (!OffersDistribution(input.Distribution))
        Refuse(kNoDistribution);
    TypeBSource b;
    b.Distribution = input.Distribution;
    const bool centreForm = input.Form != ParameterForm::Bounds;
    // The trapezoidal and U-shaped sources keep the form too: the files store it for all.
    b.Range = centreForm ? TypeBInterval(CentreAndHalfWidth{}) : TypeBInterval(Bounds{});
    // A first row that holds the probability or the trapezoid's centre is read after the two
    // rows below it: where it and one of them are faulty, the lower row is reported.
    const auto& rows = input.Parameters;
    switch (b.Distribution) {
    case DistKind::Normal: {
        if (input.Form == ParameterForm::Coverage) {
            const double value = ValueOf(rows[0]);
            const double expanded = ValueOf(rows[1]);
            if (!(expanded > 0))
                Refuse(kExpandedUncertainty);
            b.Range = CentreAndHalfWidth{value, expanded};
            b.Probability = CoveredProbability(ValueOf(rows[2]));
            break;
        }
        const double first = ValueOf(rows[1]), second = ValueOf(rows[2]);
        b.Probability = ValueOf(rows[0]);
        b.Range = TypedInterval(centreForm, first, second);
        break;
    }
    case DistKind::Uniform:
    case DistKind::Triangular: {
        const double first = ValueOf(rows[0]), second = ValueOf(rows[1]);
        b.Range = TypedInterval(centreForm, first, second);
        break;
    }
    case DistKind::Trapezoidal:
        b.HalfWidth1 = ValueOf(rows[1]);
        b.HalfWidth2 = ValueOf(rows[2]);
        b.Centre = ValueOf(rows[0]);
        break;
    default: // U-shaped
        b.HalfWidth = ValueOf(rows[0]);
        break;
    }
    b.DegFree = TypeBDegrees(input, operation, steps);
    b.Description = input.Description;
    b.Name = input.Name;
    b.Unit = input.Unit;
    return MakeTypeB(b);
}

CalibrationSource MakeCalibrationInput(const SourceInput& input)
{
    const std::int32_t repeats = IntegerField(input.RepeatCount);
    if (repeats < 1)
        Refuse({"Кількість вимірів для калібрування вказана не вірно. Зміни не зроблені.",
                "Количество измерений для калибровки указана не верно. Изменения не сделаны."});
    const std::int32_t standards = IntegerField(input.StandardCount);
    if (standards < 1)
        Refuse({"Кількість калібровочних стандартів вказана не вірно. Зміни не зроблені.",
                "Количество калибровочных стандартов указано не правильно. Изменения не "
                "сделаны."});
    // Row by row, so that a count beyond the grid fails at its first empty cell.
    DoubleMatrix calib;
    for (std::int64_t m = 0; m <= repeats; ++m) {
        static const std::vector<std::string> none;
        const auto& texts =
            m < std::int64_t(input.CalibrationData.size()) ? input.CalibrationData[m] : none;
        DoubleArray row;
        for (std::int64_t k = 0; k < standards; ++k)
            row.push_back(ValueOf(TextAt(texts, k)));
        calib.push_back(std::move(row));
    }
    const std::int32_t n = IntegerField(input.SampleCount);
    if (n < 1)
        Refuse({"Кількість вимірів вказана не вірно. Зміни не зроблені.",
                "Количество измерений укащано не верно. Изменения не сделаны."});
    DoubleArray sample;
    for (std::int64_t row = 0; row < n; ++row)
        sample.push_back(ValueOf(TextAt(input.Sample, row)));
    return MakeTypeG(input.Description, input.Name, input.Unit, 0, input.Quadratic, sample, calib);
}

} // namespace

const std::string& PanelSource::Name() const
{
    switch (Kind) {
    case SourceKind::A:
        return A.Name;
    case SourceKind::C:
        return C->OutName;
    case SourceKind::G:
        return G.Name;
    default:
        return B.Name;
    }
}

PanelSource MakePanelSource(const SourceInput& input, SourceOperation operation,
                            const SourceInputSteps& steps)
{
    PanelSource source;
    source.Kind = input.Kind;
    switch (input.Kind) {
    case SourceKind::A:
        source.A = MakeTypeAInput(input, operation, steps);
        break;
    case SourceKind::B:
        source.B = MakeTypeBInput(input, operation, steps);
        break;
    case SourceKind::C:
        if (!input.File.empty()) {
            source.C = ReadEvaluationFile(input.File);
            source.FromFile = true;
        } else {
            source.C = NewEvaluation(input.Description, input.Name, input.Unit);
        }
        break;
    case SourceKind::G:
        source.G = MakeCalibrationInput(input);
        break;
    }
    return source;
}

PanelSource MakeAddedSource(const Evaluation& eval, const SourceInput& input,
                            const SourceInputSteps& steps)
{
    if (input.File.empty() && Nameless(input.Name))
        Refuse(kNoName);
    if (eval.HasSourceNamed(input.Name))
        Refuse(kNameTaken);
    PanelSource source = MakePanelSource(input, SourceOperation::Add, steps);
    if (source.FromFile && Nameless(source.Name()))
        Refuse(kNoName);
    if (source.FromFile && eval.HasSourceNamed(source.Name()))
        Refuse(kNameTaken);
    return source;
}

SourceChange MakeChangedSource(const Evaluation& eval, const std::string& shownName,
                               const SourceInput& input, const SourceInputSteps& steps)
{
    if (shownName.empty())
        Refuse(
            {"Не вказана змінна.Зміни не зроблені", "Не указана переменная. Изменения не сделаны"});
    const std::optional<FoundSource> old = FindSource(eval, shownName);
    if (!old)
        Refuse({"Такої змінної немає. Зміни не зроблені.",
                "Такой переменной не существует. Изменения не сделаны."});
    auto takenByAnother = [&](const std::string& name) {
        return name != old->Source.Name() && eval.HasSourceNamed(name);
    };
    if (input.File.empty() && Nameless(input.Name))
        Refuse(kNoName);
    if (takenByAnother(input.Name))
        Refuse(kNameTaken);
    PanelSource source = MakePanelSource(input, SourceOperation::Apply, steps);
    if (source.FromFile && Nameless(source.Name()))
        Refuse(kNoName);
    if (source.FromFile && takenByAnother(source.Name()))
        Refuse(kNameTaken);
    return {*old, std::move(source)};
}

Evaluation* StorePanelSource(Evaluation& eval, const PanelSource& source)
{
    switch (source.Kind) {
    case SourceKind::A:
        eval.AddA(source.A);
        break;
    case SourceKind::B:
        eval.AddB(source.B);
        break;
    case SourceKind::G:
        eval.AddG(source.G);
        break;
    case SourceKind::C:
        if (Evaluation* stored = eval.AddC(*source.C))
            return stored;
        Refuse(kNameTaken);
    }
    return nullptr;
}

std::string ChangeRefusedText(const std::exception& reason)
{
    return reason.what() + kNothingChanged.Text();
}

FoundSource SourceToDelete(const Evaluation& eval, const std::string& shownName,
                           const std::string& name)
{
    // These two are said in Ukrainian whatever the language.
    if (shownName.empty())
        Refuse({"Не вказана змінна. Нічого не видалено", nullptr});
    const std::optional<FoundSource> found = FindSource(eval, name);
    if (!found)
        Refuse({"Такої змінної немає. Нічого не видалено.", nullptr});
    const Evaluation* nested = found->Source.Nested;
    if (nested && nested->CountC() > 0)
        Refuse({"Ця змінна включає в себе змінні, що обчислюються(вкладені оцінювання).Для її "
                "видалення необхідно спочатку видалити ці змінні. Нічого не видалено",
                "Эта переменная включает в себя переменные, которые вычисляются(вложенные "
                "оценивания). Для ее удаления необходимо сперва удалить эти переменные. "
                "Ничего не удалено"});
    return *found;
}

std::int32_t CheckObservationCount(const std::string& text)
{
    const std::optional<std::int32_t> n = ParseInteger(text);
    if (!n)
        Refuse({"Не число. Змініть значення.", "Не число. Измените значение."});
    if (*n <= 0)
        Refuse(kObservationCountWrong);
    return *n;
}

void CheckFirstParameter(const std::string& text, DistKind distribution)
{
    const double p = ValueOf(text);
    if (distribution == DistKind::Normal && (p <= 0 || p >= 1))
        Refuse({"Повинне бути значення від 0 до 1!", "Должно быть значение от 0 до 1!"});
}

std::int32_t CheckCalibrationCount(const std::string& text, CalibrationCount count)
{
    static const BilingualText kTooFew[] = {
        {"Занадто мало вимірів", "Слишком мало измерений"},
        {"Занадто мало стандартів", "Слишком мало стандартов"},
        {"Занадто мало вимірювань", "Слишком мало измерений"},
    };
    const std::optional<std::int32_t> n = ParseInteger(text);
    if (!n || *n <= 0)
        Refuse(kTooFew[int(count)]);
    return *n;
}

std::int32_t ObservationsToEnter(const std::string& text)
{
    const std::optional<std::int32_t> n = ParseInteger(text);
    if (!n || *n <= 0 || *n > kMostObservations)
        Refuse(kObservationCountWrong);
    return *n;
}

CalibrationShape CalibrationGridShape(const std::string& repeats, const std::string& standards)
{
    const std::optional<std::int32_t> m = ParseInteger(repeats);
    const std::optional<std::int32_t> k = m ? ParseInteger(standards) : std::nullopt;
    if (!k || *m > kMostCalibrationCells || *k > kMostCalibrationCells)
        Refuse({"Помилка. Невірно задана кількість вимірювань або стандартних зразків.",
                "Ошибка. Неправильно задано количество измерений или стандартных образцов."});
    return {*m, *k};
}

std::optional<std::int32_t> ParseInteger(const std::string& text)
{
    std::string_view number = text;
    while (StripBlank(number, true)) {
    }
    while (StripBlank(number, false)) {
    }
    // One sign, then nothing but decimal digits.
    const std::string_view digits =
        number.substr(number.starts_with('+') || number.starts_with('-'));
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (number.starts_with('+'))
        number = digits;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace tolvanta
