#include "model/document.h"
#include "model/evaluation.h"
#include "model/source_order.h"

#include <gtest/gtest.h>

using namespace tolvanta;

namespace {
TUncertTypeA A(const std::string& name)
{
    TUncertTypeA a;
    a.Name = name;
    return a;
}
TUncertTypeB B(const std::string& name)
{
    TUncertTypeB b;
    b.Name = name;
    return b;
}
TUncertTypeG G(const std::string& name)
{
    TUncertTypeG g;
    g.Name = name;
    return g;
}
} // namespace

TEST(Evaluation, NewEvaluationDefaults)
{
    TUncertCalc e("model", "y", "mg");
    EXPECT_EQ(e.Confidence, 0.95);
    EXPECT_EQ(e.OutDistribution, TDistKind::None);
    EXPECT_TRUE(e.Formula.empty());
    EXPECT_EQ(e.CountAll(), 0);
}

TEST(Evaluation, NamesAreUniqueAcrossKindsAndCaseSensitive)
{
    TUncertCalc e;
    ASSERT_TRUE(e.AddA(A("x")));
    ASSERT_TRUE(e.AddC(TUncertCalc("", "V", "")));
    EXPECT_FALSE(e.AddB(B("V"))); // named like a nested evaluation
    EXPECT_FALSE(e.AddG(G("x")));
    EXPECT_FALSE(e.AddC(TUncertCalc("", "x", "")));
    EXPECT_TRUE(e.AddB(B("X")));
    EXPECT_TRUE(e.AddB(B("v")));
    EXPECT_EQ(e.CountAll(), 4);
}

TEST(Evaluation, AddStoresACopy)
{
    TUncertCalc e;
    TUncertTypeA a = A("x");
    a.Obs = {1, 2};
    TUncertTypeA* stored = e.AddA(a);
    a.Obs[0] = 9;
    EXPECT_EQ(stored->Obs[0], 1);
    EXPECT_NE(stored, &a);
}

TEST(Evaluation, DeleteTakesTheLastMatchInKindOrderAndKeepsTheRest)
{
    TUncertCalc e;
    e.AddA(A("a1"));
    e.AddA(A("a2"));
    e.AddA(A("a3"));
    e.AddB(B("b"));
    // Two sources cannot share a name through the add operations; force one to test
    // the search order.
    e.SourcesG.push_back(std::make_unique<TUncertTypeG>(G("a2")));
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
    TUncertCalc inner("", "q", "");
    inner.Confidence = 0.99;
    inner.OutDistribution = TDistKind::Student;
    inner.Correlation = {{1, 0.5}, {0.5, 1}};
    inner.AddA(A("z"));
    TUncertCalc middle("", "p", "");
    middle.AddC(inner);
    TUncertCalc top;
    top.AddC(middle);

    TUncertCalc copy = top;
    top.NestedAt(0)->NestedAt(0)->Confidence = 0.5;
    const TUncertCalc& q = *copy.NestedAt(0)->NestedAt(0);
    EXPECT_EQ(q.Confidence, 0.99);
    EXPECT_EQ(q.OutDistribution, TDistKind::Student);
    EXPECT_EQ(q.Correlation[0][1], 0.5);
    EXPECT_EQ(q.GetA(0).Name, "z");
    EXPECT_NE(&q, top.NestedAt(0)->NestedAt(0));
}

TEST(SourceOrder, GlobalIndexFollowsKindOrder)
{
    TUncertCalc e;
    e.AddG(G("g"));
    e.AddA(A("a1"));
    e.AddC(TUncertCalc("", "c1", ""));
    e.AddB(B("b"));
    e.AddA(A("a2"));
    e.AddC(TUncertCalc("", "c2", ""));
    e.AddC(TUncertCalc("", "c3", ""));
    EXPECT_EQ(GlobalIndex(e, SourceKind::G, 0), 6);
    EXPECT_EQ(GlobalNames(e), (std::vector<std::string>{"a1", "a2", "b", "c1", "c2", "c3", "g"}));
}

TEST(Document, ListsNestedEvaluationsInPostOrder)
{
    TUncertCalc q("", "Q", "");
    TUncertCalc p("", "P", "");
    p.AddC(q);
    auto main = std::make_unique<TUncertCalc>("", "M", "");
    main->AddC(p);
    main->AddC(TUncertCalc("", "R", ""));
    TDocument doc;
    doc.Reset(std::move(main));
    std::vector<std::string> names;
    for (auto* e : doc.Evaluations)
        names.push_back(e->OutName);
    EXPECT_EQ(names, (std::vector<std::string>{"M", "Q", "P", "R"}));

    std::vector<TUncertCalc*> added;
    AppendSubtree(added, *doc.Main().NestedAt(0));
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->OutName, "P");
    EXPECT_EQ(added[1]->OutName, "Q");
}
