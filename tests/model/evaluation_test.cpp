/*
 * Tests the Evaluation model: constructor defaults, and the adding, naming and deleting of its
 * four kinds of source. They also cover the deep copy of nested evaluations, the global numbering
 * of sources by kind, and how a Document lists nested evaluations. The local helpers build sources
 * with only a name set.
 */
#include "model/document.h"
#include "model/evaluation.h"
#include "model/source_order.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {
TypeASource A(const std::string& name)
{
    TypeASource a;
    a.Name = name;
    return a;
}
TypeBSource B(const std::string& name)
{
    TypeBSource b;
    b.Name = name;
    return b;
}
CalibrationSource G(const std::string& name)
{
    CalibrationSource g;
    g.Name = name;
    return g;
}
} // namespace

TEST(Evaluation, NewEvaluationDefaults)
{
    Evaluation e("model", "y", "mg");
    EXPECT_EQ(e.Confidence, 0.95);
    EXPECT_EQ(e.OutDistribution, DistKind::None);
    EXPECT_TRUE(e.Formula.empty());
    EXPECT_EQ(e.CountAll(), 0);
}

// Names must be unique across all kinds, a nested evaluation's OutName included, and the match is
// case-sensitive, so "X" and "v" are accepted beside "x" and "V".
TEST(Evaluation, NamesAreUniqueAcrossKindsAndCaseSensitive)
{
    Evaluation e;
    ASSERT_TRUE(e.AddA(A("x")));
    ASSERT_TRUE(e.AddC(Evaluation("", "V", "")));
    EXPECT_FALSE(e.AddB(B("V"))); // named like a nested evaluation
    EXPECT_FALSE(e.AddG(G("x")));
    EXPECT_FALSE(e.AddC(Evaluation("", "x", "")));
    EXPECT_TRUE(e.AddB(B("X")));
    EXPECT_TRUE(e.AddB(B("v")));
    EXPECT_EQ(e.CountAll(), 4);
}

TEST(Evaluation, AddStoresACopy)
{
    Evaluation e;
    TypeASource a = A("x");
    a.Obs = {1, 2};
    // AddA returns a pointer to the copy it keeps, so changes to the local source do not reach the
    // stored one.
    TypeASource* stored = e.AddA(a);
    a.Obs[0] = 9;
    EXPECT_EQ(stored->Obs[0], 1);
    EXPECT_NE(stored, &a);
}

TEST(Evaluation, DeleteTakesTheLastMatchInKindOrderAndKeepsTheRest)
{
    Evaluation e;
    e.AddA(A("a1"));
    e.AddA(A("a2"));
    e.AddA(A("a3"));
    e.AddB(B("b"));
    // Two sources cannot share a name through the add operations; force one to test
    // the search order.
    e.SourcesG.push_back(std::make_unique<CalibrationSource>(G("a2")));
    // "a2" exists as both an A and a G source. The first delete removes the G one, because the
    // search takes the last match in kind order; the second removes the A one and keeps a1 and a3
    // in order.
    e.DeleteSource("a2");
    EXPECT_EQ(e.CountG(), 0);
    EXPECT_EQ(e.CountA(), 3);
    e.DeleteSource("a2");
    ASSERT_EQ(e.CountA(), 2);
    EXPECT_EQ(e.GetA(0).Name, "a1");
    EXPECT_EQ(e.GetA(1).Name, "a3");
    e.DeleteSource("b");
    EXPECT_EQ(e.CountB(), 0);
    e.DeleteSource("nothing");
    EXPECT_EQ(e.CountAll(), 2);
}

TEST(Evaluation, DeepCopyReproducesNestedLevels)
{
    Evaluation inner("", "q", "");
    inner.Confidence = 0.99;
    inner.OutDistribution = DistKind::Student;
    inner.Correlation = {{1, 0.5}, {0.5, 1}};
    inner.AddA(A("z"));
    Evaluation middle("", "p", "");
    middle.AddC(inner);
    Evaluation top;
    top.AddC(middle);

    // The copy must reach two levels down: changing the original's innermost Confidence afterwards
    // must leave the copy's value of 0.99 untouched.
    Evaluation copy = top;
    top.NestedAt(0)->NestedAt(0)->Confidence = 0.5;
    const Evaluation& q = *copy.NestedAt(0)->NestedAt(0);
    EXPECT_EQ(q.Confidence, 0.99);
    EXPECT_EQ(q.OutDistribution, DistKind::Student);
    EXPECT_EQ(q.Correlation[0][1], 0.5);
    EXPECT_EQ(q.GetA(0).Name, "z");
    EXPECT_NE(&q, top.NestedAt(0)->NestedAt(0));
}

TEST(SourceOrder, GlobalIndexFollowsKindOrder)
{
    Evaluation e;
    e.AddG(G("g"));
    e.AddA(A("a1"));
    e.AddC(Evaluation("", "c1", ""));
    e.AddB(B("b"));
    e.AddA(A("a2"));
    e.AddC(Evaluation("", "c2", ""));
    e.AddC(Evaluation("", "c3", ""));
    // Global indices count all A sources, then B, then C, then G, whatever order they were added
    // in, so the first G comes after 2 + 1 + 3 sources, at 6.
    EXPECT_EQ(GlobalIndex(e, SourceKind::G, 0), 6);
    EXPECT_EQ(GlobalNames(e), (std::vector<std::string>{"a1", "a2", "b", "c1", "c2", "c3", "g"}));
}

TEST(Document, ListsNestedEvaluationsInPostOrder)
{
    Evaluation q("", "Q", "");
    Evaluation p("", "P", "");
    p.AddC(q);
    auto main = std::make_unique<Evaluation>("", "M", "");
    main->AddC(p);
    main->AddC(Evaluation("", "R", ""));
    Document doc;
    // Reset lists the main evaluation first, then Q before its parent P, then R, which gives the
    // order M, Q, P, R.
    doc.Reset(std::move(main));
    std::vector<std::string> names;
    for (auto* e : doc.Evaluations)
        names.push_back(e->OutName);
    EXPECT_EQ(names, (std::vector<std::string>{"M", "Q", "P", "R"}));

    std::vector<Evaluation*> added;
    // AppendSubtree on P appends P itself and then its nested Q.
    AppendSubtree(added, *doc.Main().NestedAt(0));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->OutName, "P");
    EXPECT_EQ(added[1]->OutName, "Q");
}
