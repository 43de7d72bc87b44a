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

} // namespace
