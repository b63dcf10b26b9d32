/*
 * Checks the links between tree nodes by building small trees from text, changing them through the
 * public operations and comparing the text they print as afterwards. Forest makes and owns the
 * named nodes, a table of cases feeds one parameterised test of the insertions, and WellFormed
 * looks at links that the printed text cannot show. Further tests cover counting, pre-order walks,
 * descent, sorting, calls that go through virtual methods, a very deep chain on a small stack, and
 * a comparison shared by copies of a comparator.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/trees/Tree.h"

namespace weft {
namespace {

// The key plays no part in the links; only ByKey reads it, to give the sorting tests an order that
// differs from the names.
struct Item : TTree<Item*> {
    explicit Item(std::string n, int k = 0) : name(std::move(n)), key(k) {}
    std::string name;
    int key;
};

// Owns a set of named nodes and shows a subtree as text: "a(b c(d))".
class Forest {
public:
    // Makes the node on first mention, so a case can name a node its shape never held, such as x,
    // and get a lone one. The same name gives the same node for the life of the forest.
    Item* operator[](std::string const& name) {
        auto& item = items_[name];
        if (!item) item = std::make_unique<Item>(name);
        return item.get();
    }
    // Builds "a(b c(d))" and answers its top.
    Item* Build(std::string const& shape) {
        // One position is shared by reference through the whole recursion, so each level resumes
        // where the level below it stopped.
        size_t at = 0;
        return Parse(shape, at);
    }
    // Follows Son and Brother links only. A wrong father or elder brother link leaves the text
    // unchanged, which is why the insertion cases also ask WellFormed.
    static std::string Show(Item const* t) {
        std::string text = t->name;
        if (!t->Son()) return text;
        text += "(";
        for (Item* s = t->Son(); s; s = s->Brother()) text += (s == t->Son() ? "" : " ") + Show(s);
        return text + ")";
    }

private:
    // Reads one name and, if a parenthesis follows, its sons, leaving at just past what it read.
    // For "a(b c)": a ends at 1, b is read from 2 and stops at the space at 3, c is read from 4
    // and stops at 5, and the closing step leaves at on 6.
    Item* Parse(std::string const& shape, size_t& at) {
        size_t end = shape.find_first_of("( )", at);
        // A name that runs to the end of the shape, as in plain "a", has no delimiter after it.
        if (end == std::string::npos) end = shape.size();
        Item* item = (*this)[shape.substr(at, end - at)];
        at = end;
        if (at < shape.size() && shape[at] == '(') {
            do {
                ++at;
                item->AddSon(Parse(shape, at));
            } while (shape[at] == ' ');
            ++at;  // ')'
        }
        return item;
    }
    // Owns the nodes whether linked or not, so a node unhooked from its tree can still be examined
    // until the forest goes.
    std::map<std::string, std::unique_ptr<Item>> items_;
};

bool WellFormed(Tree const* top) {
    std::vector<Tree const*> visited;
    return top->ValidateInternal(visited);
}

// The insertion is a plain function pointer, so the lambdas below cannot capture anything and
// reach their nodes by name through the forest they are given.
struct InsertionCase {
    const char* what;
    const char* before;
    void (*insert)(Forest&);
    const char* after;
};

class Insertion : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(Insertion, LinksAsExpected) {
    Forest f;
    Item* top = f.Build(GetParam().before);
    GetParam().insert(f);
    EXPECT_EQ(Forest::Show(top), GetParam().after);
    EXPECT_TRUE(WellFormed(top));
}

// Each row goes from a starting shape through one change to the expected shape. Rows for refused
// or ignored insertions expect the starting shape back, so a refusal must happen before any link
// is touched.
INSTANTIATE_TEST_SUITE_P(
    Tree, Insertion,
    ::testing::Values(
        InsertionCase{"AddSon appends", "a(b c)", [](Forest& f) { f["a"]->AddSon(f["x"]); }, "a(b c x)"},
        InsertionCase{"AddSon of a son moves it last", "a(b c d)", [](Forest& f) { f["a"]->AddSon(f["b"]); },
                      "a(c d b)"},
        InsertionCase{"AddFirstSon of a son moves it first", "a(b c d)",
                      [](Forest& f) { f["a"]->AddFirstSon(f["d"]); }, "a(d b c)"},
        InsertionCase{"AddYoungestSon orders like AddSon", "a(b c)",
                      [](Forest& f) { f["a"]->AddYoungestSon(f["b"]); }, "a(c b)"},
        InsertionCase{"AddYoungestSon of a leaf", "a", [](Forest& f) { f["a"]->AddYoungestSon(f["x"]); },
                      "a(x)"},
        InsertionCase{"AddBrother links right after", "a(b c)", [](Forest& f) { f["b"]->AddBrother(f["x"]); },
                      "a(b x c)"},
        InsertionCase{"AddElderBrother in the middle", "a(b c)",
                      [](Forest& f) { f["c"]->AddElderBrother(f["x"]); }, "a(b x c)"},
        InsertionCase{"AddElderBrother of the eldest son", "a(b c)",
                      [](Forest& f) { f["b"]->AddElderBrother(f["x"]); }, "a(x b c)"},
        InsertionCase{"a moved node carries its sons and the gap closes", "a(b(c d) e(f))",
                      [](Forest& f) { f["f"]->AddSon(f["b"]); }, "a(e(f(b(c d))))"},
        InsertionCase{"into itself is ignored", "a(b)", [](Forest& f) { f["b"]->AddSon(f["b"]); }, "a(b)"},
        InsertionCase{"under its own descendant is refused", "a(b(c))",
                      [](Forest& f) { f["c"]->AddSon(f["b"]); }, "a(b(c))"},
        InsertionCase{"beside its own descendant is refused", "a(b(c(d)))",
                      [](Forest& f) { f["d"]->AddBrother(f["b"]); }, "a(b(c(d)))"},
        InsertionCase{"Unhook of the eldest son", "a(b(x) c)", [](Forest& f) { f["b"]->Unhook(); }, "a(c)"},
        InsertionCase{"Unhook of a middle son", "a(b c d)", [](Forest& f) { f["c"]->Unhook(); }, "a(b d)"},
        InsertionCase{"AddBrother of the youngest son appends", "a(b c)",
                      [](Forest& f) { f["c"]->AddBrother(f["x"]); }, "a(b c x)"},
        InsertionCase{"AddSon after the youngest son left", "a(b c d)",
                      [](Forest& f) {
                          // With d gone, c is the youngest son again. An append that still went
                          // after d would link x outside the tree.
                          f["d"]->Unhook();
                          f["a"]->AddSon(f["x"]);
                      },
                      "a(b c x)"},
        InsertionCase{"AddYoungestSon after the only son moved away", "a(b(c))",
                      [](Forest& f) {
                          // This empties b, so the next call has to begin a new list of sons
                          // instead of appending after c, which now belongs to a.
                          f["a"]->AddSon(f["c"]);
                          f["b"]->AddYoungestSon(f["x"]);
                      },
                      "a(b(x) c)"}),
    [](auto const& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores, so "AddSon appends" becomes
        // "AddSon_appends". Two descriptions that differ only in punctuation would end up with the
        // same name.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Tree, UnhookedNodeKeepsItsSubtreeAndLosesItsPlace) {
    Forest f;
    f.Build("a(b(x y) c)");
    f["b"]->Unhook();
    EXPECT_EQ(Forest::Show(f["b"]), "b(x y)");
    EXPECT_EQ(f["b"]->Father(), nullptr);
    EXPECT_EQ(f["b"]->Brother(), nullptr);
    EXPECT_EQ(f["c"]->ElderBrother(), nullptr);
    EXPECT_TRUE(f["b"]->IsRoot());

    // A node with no father and no brothers has nothing to leave, and unhooking it must be
    // harmless.
    Item lone("lone");
    lone.Unhook();
    EXPECT_TRUE(lone.IsRoot());
}

// Here a has no father whose first son could become x, and no elder brother that could point to x,
// so there is no place to link it.
TEST(Tree, AddElderBrotherWithoutFatherOrElderDoesNothing) {
    Forest f;
    f["a"]->AddElderBrother(f["x"]);
    EXPECT_EQ(f["a"]->ElderBrother(), nullptr);
    EXPECT_EQ(f["x"]->Brother(), nullptr);
}

// ChildCount takes the direct sons b, f and g. Descendants leaves out the node itself, giving 6,
// while Depth counts it: the longest path a, b, c, d gives 4 and a leaf gives 1.
TEST(Tree, Counts) {
    Forest f;
    Item* a = f.Build("a(b(c(d) e) f g)");
    EXPECT_EQ(a->ChildCount(), 3);
    EXPECT_EQ(a->Descendants(), 6);
    EXPECT_EQ(a->Depth(), 4);
    EXPECT_EQ(f["g"]->CountElderSiblings(), 2);
    EXPECT_EQ(f["b"]->CountElderSiblings(), 0);
    EXPECT_EQ(a->YoungestSon(), f["g"]);
    EXPECT_EQ(f["d"]->Depth(), 1);
    EXPECT_EQ(f["d"]->Descendants(), 0);
    EXPECT_FALSE(f["d"]->HasChildren());
}

TEST(Tree, Descent) {
    Forest f;
    f.Build("a(b(c) d)");
    // A node counts as descended from itself.
    EXPECT_TRUE(f["c"]->IsDescendedFrom(f["c"]));
    EXPECT_TRUE(f["c"]->IsDescendedFrom(f["a"]));
    EXPECT_FALSE(f["c"]->IsDescendedFrom(f["d"]));
    EXPECT_FALSE(f["a"]->IsDescendedFrom(f["c"]));
}

TEST(Tree, WalksInPreOrderWithinOneTree) {
    Forest f;
    Item* a = f.Build("a(b(c(d) e) f(g))");
    a->AddBrother(f["outside"]);

    std::string forward;
    for (Item* t = a; t; t = t->Next()) forward += t->name;
    EXPECT_EQ(forward, "abcdefg");  // the top's brother is never reached

    std::string backward;
    // Going back from f must enter the subtree of its elder brother b at the last node, e, and not
    // at b itself.
    for (Item* t = f["g"]; t; t = t->Previous()) backward += t->name;
    EXPECT_EQ(backward, "gfedcba");
}

// The sentinel is the first node in walking order that lies outside the subtree. Having no younger
// brother, e takes its father's, f; when no ancestor below the top has one either, as for g, the
// result is null.
TEST(Tree, SentinelBoundsASubtree) {
    Forest f;
    Item* a = f.Build("a(b(c(d) e) f(g))");
    EXPECT_EQ(f["b"]->Sentinel(), f["f"]);
    EXPECT_EQ(f["d"]->Sentinel(), f["e"]);
    EXPECT_EQ(f["e"]->Sentinel(), f["f"]);
    EXPECT_EQ(f["g"]->Sentinel(), nullptr);
    EXPECT_EQ(a->Sentinel(), nullptr);

    std::string subtree;
    for (Item* t = f["b"]; t != f["b"]->Sentinel(); t = t->Next()) subtree += t->name;
    EXPECT_EQ(subtree, "bcde");
}

TEST(Tree, RootThatIsItsOwnFather) {
    Item a("a"), b("b");
    // The top now names itself as father. Code that climbs must take this as the root, or it would
    // circle there forever.
    a.BeSon(&a);
    a.AddSon(&b);
    EXPECT_TRUE(a.IsRoot());
    EXPECT_EQ(b.Next(), nullptr);
    EXPECT_EQ(b.Sentinel(), nullptr);
    EXPECT_EQ(a.Previous(), nullptr);
    EXPECT_TRUE(b.IsDescendedFrom(&a));
}

TEST(Tree, ValidateInternalFindsBrokenLinks) {
    Forest f;
    Item* a = f.Build("a(b(c) d)");
    EXPECT_TRUE(WellFormed(a));
    EXPECT_TRUE(a->Validate());
    // BeSon changes the father link alone and leaves the lists of sons as they were, which makes
    // it a handy way to break a tree.
    f["d"]->BeSon(f["b"]);  // d's father no longer matches its elder brother's
    EXPECT_FALSE(WellFormed(a));
    // Mends the first break, so that the next failure can come only from c.
    f["d"]->BeSon(a);
    f["c"]->BeSon(a);  // the eldest son of b names another father
    EXPECT_FALSE(WellFormed(a));
}

// Orders by key with a strict less-than, so equal keys compare false both ways. The optional
// counter is not owned and has to outlive the comparison.
class ByKey : public TreeComparison {
public:
    explicit ByKey(int* calls = nullptr) : calls_(calls) {}
    bool operator()(Tree const* a, Tree const* b) const override {
        if (calls_) ++*calls_;
        // The cast holds only because the trees sorted with this comparison consist of Item nodes.
        return static_cast<Item const*>(a)->key < static_cast<Item const*>(b)->key;
    }

private:
    int* calls_;
};

TEST(Tree, SortIsStableAndReachesEveryLevel) {
    Forest f;
    Item* a = f.Build("a(p(z y x) q r s)");
    // Equal keys must keep their order: q, s share key 1 and p, r share key 2.
    f["p"]->key = 2, f["q"]->key = 1, f["r"]->key = 2, f["s"]->key = 1;
    f["x"]->key = 1, f["y"]->key = 2, f["z"]->key = 3;
    // Among the sons of a, keys 2 1 2 1 become 1 1 2 2, giving q s p r, and the sons of p, with
    // keys 3 2 1, turn into x y z.
    a->Sort(TreeComparator(std::make_unique<ByKey>()));
    EXPECT_EQ(Forest::Show(a), "a(q s p(x y z) r)");
    EXPECT_TRUE(WellFormed(a));
    // The new last and first sons must have lost the neighbours they had before the sort.
    EXPECT_EQ(f["r"]->Brother(), nullptr);
    EXPECT_EQ(f["q"]->ElderBrother(), nullptr);
}

// A single son needs no comparison, hence zero calls. The grandsons d and c have keys 1 and 0, so
// a sort that went one level deeper would swap them and show up in the text.
TEST(Tree, SortChildrenLeavesOneSonAndGrandsonsAlone) {
    int calls = 0;
    Forest f;
    Item* a = f.Build("a(b(d c))");
    f["c"]->key = 0, f["d"]->key = 1;
    a->SortChildren(TreeComparator(std::make_unique<ByKey>(&calls)));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Forest::Show(a), "a(b(d c))");
}

// A subclass that overrides the virtual insertions and SortChildren sees every call the base makes.
struct Recorder : TTree<Recorder*> {
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    // Notes the call, then names the base version explicitly so that the linking still takes place
    // without coming back here.
    void AddFirstSon(Tree* t) override { log->push_back("first"), Tree::AddFirstSon(t); }
    void AddBrother(Tree* t) override { log->push_back("brother"), Tree::AddBrother(t); }
    void SortChildren(TreeComparator c) override { log->push_back("sort"), Tree::SortChildren(c); }
    std::vector<std::string>* log;
};

TEST(Tree, CompositeOperationsGoThroughTheVirtuals) {
    std::vector<std::string> log;
    Recorder top(&log), x(&log), y(&log), z(&log);
    top.AddYoungestSon(&x);
    top.AddYoungestSon(&y);
    y.AddElderBrother(&z);
    // The first son goes in through AddFirstSon. The second is added as a brother of x, and z,
    // placed before y, is also added as a brother of the elder x, which yields x z y.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "brother", "brother"}));
    EXPECT_EQ(top.Son(), &x);
    EXPECT_EQ(x.Brother(), &z);
    EXPECT_EQ(z.Brother(), &y);

    // Treats any two nodes as equal, so the sort changes nothing and only its calls are of
    // interest.
    struct Never : TreeComparison {
        bool operator()(Tree const*, Tree const*) const override { return false; }
    };
    log.clear();
    top.Sort(TreeComparator(std::make_unique<Never>()));
    EXPECT_EQ(log.size(), 4u);  // the top and each of its three sons
}

// Walks of a whole subtree keep no stack frame per level: on a thread with a small stack, a chain
// far deeper than the stack could recurse through is counted, measured, sorted and checked.
TEST(Tree, WalksOfADeepChainNeedNoStackPerLevel) {
    constexpr int kDepth = 100'000;
    std::vector<std::unique_ptr<Item>> chain;
    for (int level = 0; level < kDepth; ++level) {
        chain.push_back(std::make_unique<Item>(""));
        // The vector owns the nodes one by one, so taking the chain apart needs no recursion
        // either.
        if (level > 0) chain[level - 1]->AddFirstSon(chain[level].get());
    }
    Item* top = chain.front().get();
    int descendants = 0;
    int depth = 0;
    bool wellFormed = false;
    auto walks = [&] {
        descendants = top->Descendants();
        depth = top->Depth();
        top->Sort(TreeComparator(std::make_unique<ByKey>()));
        std::vector<Tree const*> visited;
        wellFormed = top->ValidateInternal(visited);
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // That is 262144 bytes for 100000 levels, under 3 bytes a level, while a single return address
    // already takes 8 on a 64-bit machine.
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    // pthread_create accepts only a plain function, so the capturing lambda is passed as its
    // argument and called from this one, which captures nothing.
    auto run = [](void* work) -> void* {
        (*static_cast<decltype(walks)*>(work))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &walks), 0);
    // The results live on this stack and are written by the other thread; they may be read only
    // after the join.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(descendants, kDepth - 1);
    EXPECT_EQ(depth, kDepth);
    EXPECT_TRUE(wellFormed);
}

TEST(TreeComparator, CopiesShareOneComparisonDeletedWithTheLast) {
    struct Counted : TreeComparison {
        explicit Counted(bool* gone) : gone_(gone) {}
        ~Counted() override { *gone_ = true; }
        bool operator()(Tree const*, Tree const*) const override { return true; }
        bool* gone_;
    };
    bool gone = false;
    {
        // Held on the heap so that the first comparator can be destroyed while its copy is still
        // in use.
        auto first = std::make_unique<TreeComparator>(std::make_unique<Counted>(&gone));
        TreeComparator copy = *first;
        first.reset();
        EXPECT_FALSE(gone);
        // Null arguments are fine here because Counted never looks at them.
        EXPECT_TRUE(copy(nullptr, nullptr));
    }
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace weft
