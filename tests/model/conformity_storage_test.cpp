// The conformity settings kept with the document: in the .tvl file's extension block and as
// a field of the JSON form, for the main evaluation and nested ones alike.

#include "model/conformity/conformity_json.h"
#include "model/errors.h"
#include "model/evaluation_file.h"
#include "model/evaluation_json.h"
#include "tests/model/evaluation_documents.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tolvanta {
namespace {

using test_documents::Bytes;
using test_documents::SmallDocument;

// Rebuilt on each call so every comparison has a fresh copy; it sets a one-sided tolerance and
// acceptance, the guarded rule with an absolute band, a gamma process and the trial count and seed
// together.
conformity::Settings Chosen()
{
    conformity::Settings s;
    s.Tolerance = {12.5, std::nullopt};
    s.ProbabilityMethod = conformity::Method::Student;
    s.DecisionRule = conformity::Rule::Guarded;
    s.Guard = {false, 0.25};
    s.Required = 0.95;
    s.Process = conformity::ProcessKind::Gamma;
    s.ProcessMean = 14;
    s.ProcessSd = 1.5;
    s.Acceptance = conformity::Interval{std::nullopt, 13.0};
    s.Trials = 20000;
    s.Seed = 7;
    return s;
}

// Returns the JSON form as a string, so two exports can be compared byte for byte.
std::string Exported(const Evaluation& e)
{
    std::ostringstream out;
    ExportJson(out, e);
    return out.str();
}

TEST(ConformityStorage, SettingsSurviveTheFileAndTheJsonForm)
{
    Evaluation doc = SmallDocument();
    // The bytes with no conformity settings; the prefix check below shows the settings are written
    // after the record, not into it.
    const std::string plain = Bytes(doc);
    doc.Conformity = Chosen();
    conformity::Settings nested;
    nested.Tolerance = {-1.0, 1.0};
    // A different, two-sided setting on the first nested evaluation shows that nested settings are
    // stored apart from the main ones.
    doc.SourcesC[0]->Conformity = nested;

    const std::string bytes = Bytes(doc);
    EXPECT_EQ(bytes.substr(0, plain.size()), plain); // the record itself is as before
    const auto read = ReadEvaluationBytes(bytes);
    EXPECT_EQ(read->Conformity, Chosen());
    EXPECT_EQ(read->NestedAt(0)->Conformity, nested);
    // Writing what was read gives the same bytes again, so reading keeps all the writer put in.
    EXPECT_EQ(Bytes(*read), bytes);

    const std::string json = Exported(doc);
    const auto imported = ImportJson(json);
    EXPECT_EQ(imported->Conformity, Chosen());
    EXPECT_EQ(imported->NestedAt(0)->Conformity, nested);
    EXPECT_EQ(Exported(*imported), json);
    EXPECT_EQ(Bytes(*imported), bytes);
}

TEST(ConformityStorage, DamagedSettingsAreRefused)
{
    // Each case fills the Conformity member of an otherwise valid document, and the error text
    // must name the path to the damaged member.
    const std::string head = R"({"OutName": "y", "Formula": "1", "Conformity": )";
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Lower": "1"})", "Conformity.Lower"},
        {R"({"Method": "bayes"})", "Conformity.Method"},
        {R"({"Colour": 1})", "Conformity.Colour"},
        {R"([1])", "Conformity"},
    };
    for (const auto& [value, where] : cases) {
        try {
            ImportJson(head + value + "}");
            ADD_FAILURE() << value;
        } catch (const TolvantaError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
    // A null value means no settings: it is accepted and leaves Conformity empty.
    EXPECT_FALSE(ImportJson(head + "null}")->Conformity);
}

} // namespace
} // namespace tolvanta
