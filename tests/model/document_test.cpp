// The document's list of evaluations as computed sources come and go.

#include "model/document.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {

std::vector<std::string> Names(const std::vector<Evaluation*>& list)
{
    std::vector<std::string> names;
    for (const Evaluation* eval : list)
        names.push_back(eval->OutName);
    return names;
}

Evaluation Named(const char* name, std::initializer_list<Evaluation> nested = {})
{
    Evaluation eval("", name, "");
    for (const Evaluation& child : nested)
        eval.AddC(child);
    return eval;
}

using NameList = std::vector<std::string>;

TEST(Document, ComputedSourcesBringAndTakeTheirEntries)
{
    Document document;
    document.Reset(std::make_unique<Evaluation>(Named("M", {Named("P", {Named("Q")})})));
    EXPECT_EQ(Names(document.Evaluations), NameList({"M", "Q", "P"}));

    // A source stored in P brings itself and its nested ones, the inner ones after it.
    document.CurrentEvaluation = 2;
    Evaluation* stored = document.Current().AddC(Named("S", {Named("T", {Named("U")})}));
    const std::vector<Evaluation*> added = document.AppendEntries(*stored);
    EXPECT_EQ(Names(added), NameList({"S", "U", "T"}));
    EXPECT_EQ(Names(document.Evaluations), NameList({"M", "Q", "P", "S", "U", "T"}));
    EXPECT_EQ(document.Current().OutName, "P");

    // Q goes from before P: P stays the one edited, its entry one up.
    EXPECT_EQ(document.RemoveEntries(*document.Evaluations[1]), std::vector<int>{1});
    EXPECT_EQ(document.CurrentEvaluation, 1);
    EXPECT_EQ(document.Current().OutName, "P");

    // S goes with its subtree; the positions are those each entry had when it left.
    EXPECT_EQ(document.RemoveEntries(*stored), std::vector<int>({2, 2, 2}));
    EXPECT_EQ(Names(document.Evaluations), NameList({"M", "P"}));
    EXPECT_EQ(document.CurrentEvaluation, 1);

    // An evaluation not in the list changes nothing.
    Evaluation outside = Named("X");
    EXPECT_TRUE(document.RemoveEntries(outside).empty());
    EXPECT_EQ(Names(document.Evaluations), NameList({"M", "P"}));
}

// The path names the same evaluation whatever order the list took while sources were added.
TEST(Document, PathToTheCurrentEvaluationOutlivesTheList)
{
    Document document;
    document.Reset(std::make_unique<Evaluation>(Named("M", {Named("P", {Named("Q")})})));
    Evaluation* stored = document.Main().AddC(Named("S", {Named("T")}));
    document.AppendEntries(*stored);
    ASSERT_EQ(Names(document.Evaluations), NameList({"M", "Q", "P", "S", "T"}));

    const struct {
        int Entry;
        std::vector<int> Path;
    } cases[] = {{0, {}}, {1, {0, 0}}, {2, {0}}, {3, {1}}, {4, {1, 0}}};
    for (const auto& c : cases) {
        document.CurrentEvaluation = c.Entry;
        EXPECT_EQ(document.CurrentPath(), c.Path) << c.Entry;
    }

    // Rebuilt in file order, T now comes before S; the path still finds T.
    document.Reset(std::make_unique<Evaluation>(document.Main()));
    ASSERT_EQ(Names(document.Evaluations), NameList({"M", "Q", "P", "T", "S"}));
    document.SelectPath({1, 0});
    EXPECT_EQ(document.Current().OutName, "T");

    // A path the tree no longer has leads home.
    for (const std::vector<int>& gone : {std::vector<int>{2}, std::vector<int>{0, 0, 0}}) {
        document.SelectPath(gone);
        EXPECT_EQ(document.CurrentEvaluation, 0);
    }
}

} // namespace
