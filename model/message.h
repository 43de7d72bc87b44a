#pragma once
// What the core tells a user, in no language yet: a code that names the message and the
// texts it quotes. One catalogue words it in Ukrainian or Russian for whoever shows it; the
// core never chooses a language, so a worker thread can make messages while the windows
// switch theirs.

#include <string>
#include <vector>

namespace tolvanta {

enum class MessageCode {
    Verbatim, // a text the same in both languages: a name, a number, a path

    // Arithmetic and numbers.
    DivideByZero,
    InvalidOperation,
    Overflow,
    FaultAt,     // a fault, where it arose
    OperationAt, // an operation, its position in the formula
    NotANumber,
    NotAnInteger,
    InvalidConstant,

    // Formulas.
    NoOperands,
    NoFraction,
    NoOperator,
    UnknownName,
    NoOpening,
    NoClosing,
    TooDeep,
    ModelFormulaFault,

    // Calculations.
    Cancelled,
    ProbabilityOutOfRange,
    ProbabilityTooCloseToOne,
    ConfidenceOutOfRange,
    CorrelationOutOfRange,

    // Monte Carlo runs.
    NotSemidefinite,
    TooFewTrials,
    AdaptiveUnsettled,
    DigitsOutOfRange,
    TooManyTrials,
    GumNotCalculated,
    FailedTrials,
    ComputedAsNormal,
    InfiniteVariance,

    // Evaluation files.
    DocumentTooLarge,
    FileDamaged,
    FileEndsEarly,
    NotFinite,
    SizeTagMismatch,
    FlagNotBinary,
    NegativeDegrees,
    NegativeCount,
    FileSourceNotComputable,
    UnknownTypeBDistribution,
    ImplausibleCalibration,
    EvaluationsTooDeep,
    UnknownOutDistribution,
    UnknownExtensionVersion,
    BadExtension,
    TrailingBytes,
    CannotOpen,
    CannotRead,
    CannotWrite,

    // JSON documents.
    JsonFault,
    JsonTrailing,
    JsonBadNumber,
    JsonUnexpected,
    JsonEndsEarly,
    JsonControlCharacter,
    JsonBadEscape,
    JsonTooDeep,
    JsonRepeatedKey,
    DocumentRefused,
    JsonSourceNotComputable,
    NameOfAnotherSource,
    UnknownField,
    ExpectedString,
    ExpectedNumber,
    ExpectedInteger,
    ExpectedFlag,
    ExpectedObject,
    ExpectedArray,
    RowLength,
    FieldMissing,
    CalibrationRows,
    MatrixNotSquare,
    BadValue,
    ExpectedTexts,
    TableOrderWrong,

    // The source panel.
    AddObservationCount,
    AddStandardDeviation,
    ApplyObservationCount,
    ApplyStandardDeviation,
    AddInfiniteDegrees,
    ApplyInfiniteDegrees,
    AddInfinityWord,
    ApplyInfinityWord,
    NameTaken,
    NoName,
    NoDistribution,
    ExpandedUncertaintyNotPositive,
    CoverageFactorOutOfRange,
    HalfWidthNotPositive,
    DegreesNotPositive,
    NothingChanged,
    ObservationCountWrong,
    CalibrationRepeatsWrong,
    CalibrationStandardsWrong,
    SampleCountWrong,
    ChangeWithoutName,
    ChangeOfNoSource,
    DeleteWithoutName,
    DeleteOfNoSource,
    DeleteOfNesting,
    CountNotANumber,
    ProbabilityFieldOutOfRange,
    TooFewRepeats,
    TooFewStandards,
    TooFewSampleReadings,
    CalibrationShapeWrong,
    FigureComputed,
    StdUncertNotPositive,
};

class Message {
  public:
    // An empty text.
    Message() = default;
    Message(std::string verbatim) : m_verbatim(std::move(verbatim)) {}
    Message(const char* verbatim) : m_verbatim(verbatim) {}
    // The catalogue's message of that code; the arguments fill its %1, %2, ... in order.
    Message(MessageCode code, std::vector<Message> args = {})
        : m_code(code), m_args(std::move(args))
    {
    }

    MessageCode Code() const { return m_code; }
    const std::vector<Message>& Args() const { return m_args; }
    // The text of a Verbatim message.
    const std::string& Verbatim() const { return m_verbatim; }
    bool Empty() const { return m_code == MessageCode::Verbatim && m_verbatim.empty(); }

  private:
    MessageCode m_code = MessageCode::Verbatim;
    std::string m_verbatim;
    std::vector<Message> m_args;
};

// The message in Ukrainian or Russian, UTF-8, its arguments worded in the same language.
std::string MessageText(const Message& message, bool ukrainian);

} // namespace tolvanta
