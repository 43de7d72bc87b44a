/*
 * Turns the texts of the source panel into sources of an evaluation, and checks single fields as
 * they are typed. MakeAddedSource and MakeChangedSource check the name, then MakePanelSource picks
 * a builder by the source kind. The builders read counts with ParseInteger and values with
 * StrToValue, and refuse input by throwing TolvantaError with a MessageCode. StorePanelSource then
 * puts the built source into the evaluation. Some refusals are worded by whether the source is
 * added or applied, and the optional callbacks of SourceInputSteps report progress and infinite
 * degrees of freedom.
 */
#include "model/source_input.h"

#include "model/document.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/number_format.h"
#include "model/sources.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace tolvanta {

namespace {

// Being [[noreturn]] lets callers that must return a value, such as CoveredProbability, go on
// after a refusal branch without a return of their own.
[[noreturn]] void Refuse(MessageCode reason)
{
    throw TolvantaError(reason);
}

// The reasons whose wording depends on whether a source is added or applied.
struct RefusalReasons {
    MessageCode ObservationCount;
    MessageCode StandardDeviation;
    MessageCode InfiniteDegrees;
    MessageCode InfinityWord;
};

const RefusalReasons kAddReasons{
    MessageCode::AddObservationCount,
    MessageCode::AddStandardDeviation,
    MessageCode::AddInfiniteDegrees,
    MessageCode::AddInfinityWord,
};

const RefusalReasons kApplyReasons{
    MessageCode::ApplyObservationCount,
    MessageCode::ApplyStandardDeviation,
    MessageCode::ApplyInfiniteDegrees,
    MessageCode::ApplyInfinityWord,
};

const RefusalReasons& Reasons(SourceOperation operation)
{
    // Any operation other than Add takes the Apply wordings.
    return operation == SourceOperation::Add ? kAddReasons : kApplyReasons;
}

// A source without a visible name could not be told apart from another in the correlation
// matrix, the formula editor or the file: spaces, tabs and no-break spaces alone.
bool Nameless(std::string_view name)
{
    while (!name.empty()) {
        // A no-break space is two bytes in UTF-8, so it is matched whole before a single byte is
        // taken. Any other first byte, including the lead byte of another multi-byte character,
        // fails the test alone. An empty name counts as nameless because the loop never runs.
        const std::string_view blank = name.starts_with("\u00A0") ? "\u00A0" : name.substr(0, 1);
        if (blank != " " && blank != "\t" && blank != "\u00A0")
            return false;
        name.remove_prefix(blank.size());
    }
    return true;
}

// The probability of the interval ±k·u of a normal distribution: what the certificate's k
// stands for. Beyond k = 4 the probability is too close to 1 for the coverage factor to be
// found from it again.
double CoveredProbability(double k)
{
    // The negated test also refuses NaN. Example: k = 2 gives erf(2/√2) = erf(1.414…) ≈ 0.9545.
    if (!(k >= 1 && k <= 4))
        Refuse(MessageCode::CoverageFactorOutOfRange);
    return std::erf(k / std::sqrt(2.0));
}

// The white space a count may carry around it: the characters the editor's fields trim.
constexpr std::string_view kBlanks[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00A0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};

bool StripBlank(std::string_view& text, bool front)
{
    // One blank is removed per call, so ParseInteger calls this in a loop until nothing more
    // matches.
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
    // An empty text is shown as a quoted space, so the message never quotes nothing.
    if (const std::optional<std::int32_t> n = ParseInteger(text))
        return *n;
    throw ConvertError(
        {MessageCode::NotAnInteger, {text.empty() ? std::string("\" \"") : "\"" + text + "\""}});
}

double ValueOf(const std::string& text)
{
    return StrToValue(text);
}

// The text at a position of a list; beyond its end, an empty one.
const std::string& TextAt(const std::vector<std::string>& texts, std::int64_t i)
{
    static const std::string none;
    // The static empty string lets a reference be returned for any index past the end. A short
    // list therefore reads as empty cells, which go to StrToValue like typed ones.
    return i < std::int64_t(texts.size()) ? texts[i] : none;
}

bool OffersDistribution(DistKind kind)
{
    // Only these five kinds can be built from the panel; MakeTypeBInput refuses any other.
    return kind == DistKind::Normal || kind == DistKind::Uniform || kind == DistKind::Triangular ||
           kind == DistKind::Trapezoidal || kind == DistKind::UShaped;
}

// The user who typed the word of infinity, in either language or spelling, needs no telling.
void TellDegreesInfinite(const RefusalReasons& reasons, const SourceInputSteps& steps,
                         const std::string& typed)
{
    // The typed text is compared with all four infinity words: both operations in both languages.
    // A match returns before the callback.
    for (const RefusalReasons* words : {&kAddReasons, &kApplyReasons})
        for (bool ukrainian : {true, false})
            if (typed == MessageText(words->InfinityWord, ukrainian))
                return;
    // The callback is optional; without it no notice is given.
    if (steps.DegreesInfinite)
        steps.DegreesInfinite(reasons.InfiniteDegrees, reasons.InfinityWord);
}

TypeASource MakeTypeAInput(const SourceInput& input, SourceOperation operation,
                           const SourceInputSteps& steps)
{
    const RefusalReasons& reasons = Reasons(operation);
    // IntegerField throws ConvertError for a text that is no integer, before the check for fewer
    // than one observation.
    const std::int32_t n = IntegerField(input.ObservationCount);
    if (n < 1)
        Refuse(reasons.ObservationCount);
    DoubleArray obs;
    // Exactly n observation texts are read; rows the list lacks come as empty text.
    for (std::int64_t k = 0; k < n; ++k)
        obs.push_back(ValueOf(TextAt(input.Observations, k)));
    if (steps.ObservationsRead)
        steps.ObservationsRead(n);

    // With any other method, sd and degFree stay 0 and go to MakeTypeA as they are.
    double sd = 0;
    std::int32_t degFree = 0;
    if (input.Method == TypeAMethod::SdGiven) {
        sd = ValueOf(input.StandardDeviation);
        // The negated test also refuses NaN and an empty-valued reading.
        if (!(sd > 0))
            Refuse(reasons.StandardDeviation);
        // Typed degrees of freedom must be positive; a text that is no integer is infinity.
        const std::optional<std::int32_t> typed = ParseInteger(input.TypeADegrees);
        // A text that is no integer leaves degFree at 0, the value TypeBDegrees also returns for
        // infinity. Unlike type B, 0 and negative numbers are refused here.
        if (!typed)
            TellDegreesInfinite(reasons, steps, input.TypeADegrees);
        else if (*typed <= 0)
            Refuse(MessageCode::DegreesNotPositive);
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
    // Example: "5" gives 5, while "0", "-3" or "inf" give 0 after the notice.
    if (typed && *typed > 0)
        return *typed;
    TellDegreesInfinite(Reasons(operation), steps, input.TypeBDegrees);
    return 0;
}

// The interval of two typed rows: the upper and lower bound, or the centre and a
// half-width, which must be positive.
TypeBInterval TypedInterval(bool centreForm, double first, double second)
{
    // Bounds are taken as typed, with no check of their order.
    if (!centreForm)
        return Bounds{first, second};
    if (!(second > 0))
        Refuse(MessageCode::HalfWidthNotPositive);
    return CentreAndHalfWidth{first, second};
}

TypeBSource MakeTypeBInput(const SourceInput& input, SourceOperation operation,
                           const SourceInputSteps& steps)
{
    if (!OffersDistribution(input.Distribution))
        Refuse(MessageCode::NoDistribution);
    TypeBSource b;
    b.Distribution = input.Distribution;
    // Every form other than Bounds, the coverage form included, counts as centre form.
    const bool centreForm = input.Form != ParameterForm::Bounds;
    // The trapezoidal and U-shaped sources keep the form too: the files store it for all.
    b.Range = centreForm ? TypeBInterval(CentreAndHalfWidth{}) : TypeBInterval(Bounds{});
    // A first row that holds the probability or the trapezoid's centre is read after the two
    // rows below it: where it and one of them are faulty, the lower row is reported.
    const auto& rows = input.Parameters;
    switch (b.Distribution) {
    case DistKind::Normal: {
        // In the coverage form the rows hold the value, the expanded uncertainty and k. The factor
        // is stored as a normal probability, so k = 2 stores p ≈ 0.9545.
        if (input.Form == ParameterForm::Coverage) {
            const double value = ValueOf(rows[0]);
            const double expanded = ValueOf(rows[1]);
            if (!(expanded > 0))
                Refuse(MessageCode::ExpandedUncertaintyNotPositive);
            b.Range = CentreAndHalfWidth{value, expanded};
            b.Probability = CoveredProbability(ValueOf(rows[2]));
            break;
        }
        const double first = ValueOf(rows[1]), second = ValueOf(rows[2]);
        // The probability is taken as typed here; CheckFirstParameter is the check that refuses
        // values outside (0, 1).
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
        // Rows 1 and 2 are the two half-widths and row 0 the centre, which is read last.
        b.HalfWidth1 = ValueOf(rows[1]);
        b.HalfWidth2 = ValueOf(rows[2]);
        b.Centre = ValueOf(rows[0]);
        break;
    // Only the U-shaped kind reaches here, since OffersDistribution has let no other through.
    default: // U-shaped
        b.HalfWidth = ValueOf(rows[0]);
        break;
    }
    // Degrees are read after the parameters, so a faulty parameter is refused before any
    // infinite-degrees notice.
    b.DegFree = TypeBDegrees(input, operation, steps);
    b.Description = input.Description;
    b.Name = input.Name;
    b.Unit = input.Unit;
    return MakeTypeB(b);
}

CalibrationSource MakeCalibrationInput(const SourceInput& input)
{
    // Repeats are checked before standards, so a bad repeat count is the one reported.
    const std::int32_t repeats = IntegerField(input.RepeatCount);
    if (repeats < 1)
        Refuse(MessageCode::CalibrationRepeatsWrong);
    const std::int32_t standards = IntegerField(input.StandardCount);
    if (standards < 1)
        Refuse(MessageCode::CalibrationStandardsWrong);
    // Row by row, so that a count beyond the grid fails at its first empty cell.
    DoubleMatrix calib;
    // m runs from 0 to repeats inclusive, so repeats + 1 rows of standards values are read.
    // Example: repeats = 3, standards = 2 gives 4 rows of 2.
    for (std::int64_t m = 0; m <= repeats; ++m) {
        static const std::vector<std::string> none;
        const auto& texts =
            m < std::int64_t(input.CalibrationData.size()) ? input.CalibrationData[m] : none;
        DoubleArray row;
        for (std::int64_t k = 0; k < standards; ++k)
            row.push_back(ValueOf(TextAt(texts, k)));
        calib.push_back(std::move(row));
    }
    // The sample count is read after the grid, so a grid fault is reported before a faulty sample
    // count.
    const std::int32_t n = IntegerField(input.SampleCount);
    if (n < 1)
        Refuse(MessageCode::SampleCountWrong);
    DoubleArray sample;
    for (std::int64_t row = 0; row < n; ++row)
        sample.push_back(ValueOf(TextAt(input.Sample, row)));
    return MakeTypeG(input.Description, input.Name, input.Unit, 0, input.Quadratic, sample, calib);
}

} // namespace

const std::string& PanelSource::Name() const
{
    // For a C source the name is the nested evaluation's OutName, so C must be set; every kind not
    // listed falls to B.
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
        // A file takes precedence over the typed fields, and FromFile tells the callers to check
        // the name the file brought.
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
    // The typed name must not be taken even when a file is given; only its emptiness is excused
    // then.
    if (input.File.empty() && Nameless(input.Name))
        Refuse(MessageCode::NoName);
    if (eval.HasSourceNamed(input.Name))
        Refuse(MessageCode::NameTaken);
    PanelSource source = MakePanelSource(input, SourceOperation::Add, steps);
    // The name read from the file is checked the same way, since the typed one was not used.
    if (source.FromFile && Nameless(source.Name()))
        Refuse(MessageCode::NoName);
    if (source.FromFile && eval.HasSourceNamed(source.Name()))
        Refuse(MessageCode::NameTaken);
    return source;
}

SourceChange MakeChangedSource(const Evaluation& eval, const std::string& shownName,
                               const SourceInput& input, const SourceInputSteps& steps)
{
    if (shownName.empty())
        Refuse(MessageCode::ChangeWithoutName);
    const std::optional<FoundSource> old = FindSource(eval, shownName);
    if (!old)
        Refuse(MessageCode::ChangeOfNoSource);
    // The source's own current name does not count as taken, so applying without renaming passes.
    auto takenByAnother = [&](const std::string& name) {
        return name != old->Source.Name() && eval.HasSourceNamed(name);
    };
    if (input.File.empty() && Nameless(input.Name))
        Refuse(MessageCode::NoName);
    if (takenByAnother(input.Name))
        Refuse(MessageCode::NameTaken);
    PanelSource source = MakePanelSource(input, SourceOperation::Apply, steps);
    if (source.FromFile && Nameless(source.Name()))
        Refuse(MessageCode::NoName);
    if (source.FromFile && takenByAnother(source.Name()))
        Refuse(MessageCode::NameTaken);
    // The found source is paired with its replacement; the evaluation itself is not changed here.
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
        // A null from AddC is refused as a name clash. The A, B and G cases return null.
        if (Evaluation* stored = eval.AddC(*source.C))
            return stored;
        Refuse(MessageCode::NameTaken);
    }
    return nullptr;
}

std::string ChangeRefusedText(const std::exception& reason, bool ukrainian)
{
    // The reason's own text is wrapped in the NothingChanged message.
    return MessageText({MessageCode::NothingChanged, {ErrorText(reason, ukrainian)}}, ukrainian);
}

FoundSource SourceToDelete(const Evaluation& eval, const std::string& shownName,
                           const std::string& name)
{
    // Only the shown name is tested for emptiness; the lookup uses name.
    if (shownName.empty())
        Refuse(MessageCode::DeleteWithoutName);
    const std::optional<FoundSource> found = FindSource(eval, name);
    if (!found)
        Refuse(MessageCode::DeleteOfNoSource);
    const Evaluation* nested = found->Source.Nested;
    // A nested evaluation that itself holds C sources cannot be deleted.
    if (nested && nested->CountC() > 0)
        Refuse(MessageCode::DeleteOfNesting);
    return *found;
}

std::int32_t CheckObservationCount(const std::string& text)
{
    const std::optional<std::int32_t> n = ParseInteger(text);
    if (!n)
        Refuse(MessageCode::CountNotANumber);
    if (*n <= 0)
        Refuse(MessageCode::ObservationCountWrong);
    return *n;
}

void CheckFirstParameter(const std::string& text, DistKind distribution)
{
    const double p = ValueOf(text);
    // Only the normal distribution's first row is a probability; for the others the text need only
    // read as a value. Both 0 and 1 are refused.
    if (distribution == DistKind::Normal && (p <= 0 || p >= 1))
        Refuse(MessageCode::ProbabilityFieldOutOfRange);
}

std::int32_t CheckCalibrationCount(const std::string& text, CalibrationCount count)
{
    static const MessageCode kTooFew[] = {
        MessageCode::TooFewRepeats,
        MessageCode::TooFewStandards,
        MessageCode::TooFewSampleReadings,
    };
    const std::optional<std::int32_t> n = ParseInteger(text);
    // kTooFew is indexed by the enum's value, so the order of the three codes must follow
    // CalibrationCount.
    if (!n || *n <= 0)
        Refuse(kTooFew[int(count)]);
    return *n;
}

std::int32_t ObservationsToEnter(const std::string& text)
{
    const std::optional<std::int32_t> n = ParseInteger(text);
    // Counts above kMostObservations are refused with the same message as counts below one.
    if (!n || *n <= 0 || *n > kMostObservations)
        Refuse(MessageCode::ObservationCountWrong);
    return *n;
}

CalibrationShape CalibrationGridShape(const std::string& repeats, const std::string& standards)
{
    const std::optional<std::int32_t> m = ParseInteger(repeats);
    // Standards are parsed only when repeats parsed. Beyond that, only texts that are no integer
    // or exceed kMostCalibrationCells are refused here.
    const std::optional<std::int32_t> k = m ? ParseInteger(standards) : std::nullopt;
    if (!k || *m > kMostCalibrationCells || *k > kMostCalibrationCells)
        Refuse(MessageCode::CalibrationShapeWrong);
    return {*m, *k};
}

std::optional<std::int32_t> ParseInteger(const std::string& text)
{
    std::string_view number = text;
    // Blanks are stripped one at a time from each end until none matches.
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
    // from_chars accepts a leading '-' but not '+', so a plus sign is dropped before conversion.
    if (number.starts_with('+'))
        number = digits;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number outside int32 gives result_out_of_range, so "3000000000" yields nullopt.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace tolvanta
