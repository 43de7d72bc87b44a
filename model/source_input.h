#pragma once
// What the editor's source panel may hold and how a record is made from it. The panel is
// taken as typed, every number still a text, so that which rule is broken first, and the
// words that say so, never depend on the window reading it; the window only moves the
// texts here and the records back. Every text is UTF-8.

#include "model/evaluation.h"
#include "model/source_order.h"
#include "model/source_search.h"

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvanta {

// Grids this large would exhaust the memory before the user could fill them.
inline constexpr int kMostObservations = 100000;
inline constexpr int kMostCalibrationCells = 10000;

// How a type A source is given: by its observations, or by a standard deviation evaluated
// beforehand.
enum class TypeAMethod { Experimental, SdGiven };

// How the bounds of a normal, uniform or triangular distribution are typed.
// Coverage: a normal source as a calibration certificate gives it, the value, its expanded
// uncertainty U and the coverage factor k; it is stored in the centre form, U the half-width
// of the interval whose probability k stands for.
enum class ParameterForm { Bounds, Centre, Coverage };

// A confirmed panel adds a new source or takes the place of the source shown; a few
// messages are worded differently for each.
enum class SourceOperation { Add, Apply };

struct SourceInput {
    SourceKind Kind = SourceKind::B;
    std::string Description;
    std::string Name;
    std::string Unit;

    // Type A. The observations are the slots of the observation dialog in order; a slot
    // beyond the last is empty.
    std::string ObservationCount;
    std::vector<std::string> Observations;
    TypeAMethod Method = TypeAMethod::Experimental;
    std::string StandardDeviation;
    std::string TypeADegrees;

    // Type B. The parameter rows from the top; which row holds which parameter follows the
    // distribution. A distribution the panel does not offer is refused.
    DistKind Distribution = DistKind::Normal;
    ParameterForm Form = ParameterForm::Bounds;
    std::array<std::string, 3> Parameters;
    std::string TypeBDegrees;

    // Calibration. CalibrationData[m][k] is the text of CalibData[m][k]; a cell beyond the
    // grid is empty.
    std::string RepeatCount;
    std::string StandardCount;
    std::vector<std::vector<std::string>> CalibrationData;
    std::string SampleCount;
    std::vector<std::string> Sample;
    bool Quadratic = false;

    // Computed: the evaluation file (a UTF-8 path) whose main evaluation becomes the source;
    // empty for a new evaluation with the texts above.
    std::string File;
};

// The record a confirmed panel makes: the one of its kind.
struct PanelSource {
    SourceKind Kind = SourceKind::B;
    TypeASource A;
    TypeBSource B;
    CalibrationSource G;
    std::unique_ptr<Evaluation> C;
    // C was read from File and bears the name the file gives it.
    bool FromFile = false;

    const std::string& Name() const;
};

// What making a record shows the user on its way, at the moment it happens, even when a
// later rule refuses the record: the observations read (the panel lists them), and degrees
// of freedom taken as infinite (a message, and the word written into the degrees field).
struct SourceInputSteps {
    std::function<void(int count)> ObservationsRead;
    std::function<void(const std::string& message, const std::string& infinity)> DegreesInfinite;
};

// The record of the panel's kind. The first rule broken throws its reason: a count that is
// no integer or a number that is no number ConvertError, a refused value TolvantaError, a
// record that cannot be computed MathError, a file that cannot be read FileError.
PanelSource MakePanelSource(const SourceInput& input, SourceOperation operation,
                            const SourceInputSteps& steps = {});

// The source the panel adds to eval. Its name, and the name a file gives it, must be free
// and more than blanks.
PanelSource MakeAddedSource(const Evaluation& eval, const SourceInput& input,
                            const SourceInputSteps& steps = {});

// The source the panel puts in the place of the one named shownName, which must exist.
// Another source may not bear the new name, nor may it be blanks; the source itself keeps
// its own.
struct SourceChange {
    FoundSource Old;
    PanelSource New;
};
SourceChange MakeChangedSource(const Evaluation& eval, const std::string& shownName,
                               const SourceInput& input, const SourceInputSteps& steps = {});

// Stores the record in eval. Returns the evaluation stored for a computed source and
// nullptr for the other kinds; a computed source whose name is taken throws the refusal.
Evaluation* StorePanelSource(Evaluation& eval, const PanelSource& source);

// The message of a refused add or change: the reason, then that nothing was changed.
std::string ChangeRefusedText(const std::exception& reason);

// The source "Видалити" removes: some source must be shown, the one the panel names must
// exist, and a computed one must have no computed sources of its own. A refusal throws
// TolvantaError with the message that says so.
FoundSource SourceToDelete(const Evaluation& eval, const std::string& shownName,
                           const std::string& name);

// The checks of the panel's fields when the user leaves them; each throws TolvantaError (a
// text that is no number ConvertError) with the message the field shows.
// The number of observations: an integer above 0.
std::int32_t CheckObservationCount(const std::string& text);
// The first parameter row: a number, and for the normal distribution, a probability
// between 0 and 1.
void CheckFirstParameter(const std::string& text, DistKind distribution);
// The counts of the calibration panel: integers above 0.
enum class CalibrationCount { Repeats, Standards, Sample };
std::int32_t CheckCalibrationCount(const std::string& text, CalibrationCount count);

// The number of observations the observation dialog is laid out for: an integer from 1 to
// kMostObservations.
std::int32_t ObservationsToEnter(const std::string& text);

// The calibration data grid for the typed counts of repeated measurements and standards,
// each an integer of at most kMostCalibrationCells; TolvantaError otherwise.
struct CalibrationShape {
    std::int32_t Repeats;
    std::int32_t Standards;
};
CalibrationShape CalibrationGridShape(const std::string& repeats, const std::string& standards);

// An integer typed into a count field: a decimal integer with an optional sign and white
// space around it; nothing for any other text, an empty one included, and for a number
// beyond 32 bits.
std::optional<std::int32_t> ParseInteger(const std::string& text);

} // namespace tolvanta
