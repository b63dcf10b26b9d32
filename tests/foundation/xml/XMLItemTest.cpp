/*
 * Checks the items of an XML tree: how they link up when made with a parent, how children are
 * found by kind, how attributes and text are stored and read back as numbers, booleans and
 * colours, and how copying and destruction treat a whole tree. Most tests build a tree by hand and
 * then look at it from several sides. Items made with new under a parent are never deleted here,
 * because destroying the root takes them along.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "foundation/xml/XMLItem.h"

namespace weft {
namespace {

// Reduces a list of items to their names, so that content and order can be compared in one step.
std::vector<std::string> Kinds(std::vector<XMLItem*> const& items) {
    std::vector<std::string> kinds;
    for (XMLItem* item : items) kinds.emplace_back(item->Kind());
    return kinds;
}

TEST(XMLItem, ItemsMadeWithAParentAreAppendedAndLinked) {
    XMLItem root("root", nullptr);
    auto* a = new XMLItem("a", &root);
    auto* b = new XMLItem("urn:x", "b", &root);
    auto* c = new XMLItem("a", &root);
    EXPECT_TRUE(root.IsRoot());
    EXPECT_FALSE(a->IsRoot());
    EXPECT_EQ(b->Parent(), &root);
    EXPECT_EQ(b->Namespace(), "urn:x");
    EXPECT_EQ(root.Son(), a);
    EXPECT_EQ(root.LastChild(), c);
    EXPECT_EQ(a->Brother(), b);
    EXPECT_EQ(c->ElderBrother(), b);
    EXPECT_EQ(c->Brother(), nullptr);
    EXPECT_EQ(a->ElderBrother(), nullptr);
    EXPECT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.Children().size(), 3u);
}

// Kinds match by exact case, so A is not found as a, and only direct children are searched.
TEST(XMLItem, FindingChildrenByKind) {
    XMLItem root("root", nullptr);
    auto* a1 = new XMLItem("a", &root);
    new XMLItem("urn:other", "b", &root);
    auto* a2 = new XMLItem("urn:other", "a", &root);  // namespaces are not compared
    new XMLItem("A", &root);
    // A grandchild: it brings Descendants to 5 but must not appear among the four children visited
    // below.
    new XMLItem("x", a1);

    EXPECT_EQ(root.First("a"), a1);
    EXPECT_EQ(a1->Next("a"), a2);
    EXPECT_EQ(a2->Next("a"), nullptr);
    EXPECT_EQ(root.First("missing"), nullptr);
    EXPECT_TRUE(a1->Is("a"));
    EXPECT_FALSE(a1->Is("A"));

    std::vector<XMLItem*> each, all;
    root.ApplyToEach("a", [&](XMLItem* item) { each.push_back(item); });
    root.ApplyToChildren([&](XMLItem* item) { all.push_back(item); });
    EXPECT_EQ(Kinds(each), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(Kinds(all), (std::vector<std::string>{"a", "b", "a", "A"}));
    EXPECT_EQ(root.Descendants(), 5);
    EXPECT_EQ(a1->Descendants(), 1);
}

TEST(XMLItem, Attributes) {
    XMLItem item("item", nullptr);
    // Names and values alternate up to a null. The repeated zeta keeps its last value, and Beta
    // sorts first because capitals come before small letters in byte order.
    char const* pairs[] = {"zeta", "1", "alpha", "2", "zeta", "3", "Beta", "4", nullptr};
    item.SetAttributes(pairs);
    EXPECT_EQ(item.Get("zeta"), "3");
    EXPECT_EQ(item.Get("missing"), "");
    EXPECT_TRUE(item.Has("alpha"));
    EXPECT_FALSE(item.Has("Alpha"));
    std::string order;
    for (auto [name, value] : item.Attributes()) order += std::string(name) + "=" + std::string(value) + " ";
    EXPECT_EQ(order, "Beta=4 alpha=2 zeta=3 ");  // byte order, whatever the document's order

    // An empty name ends the list as a null would, so b is never reached and this array needs no
    // null at its end.
    char const* emptyEnd[] = {"a", "1", "", "ignored", "b", "2"};
    XMLItem other("other", nullptr);
    other.SetAttributes(emptyEnd);
    EXPECT_EQ(other.Attributes().GetAttributeList().size(), 1u);
}

TEST(XMLAttributes, Adding) {
    XMLAttributes attributes;
    // Two names with one value do not pair up, so nothing is added, not even the first pair.
    attributes.Add(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"1"});
    EXPECT_TRUE(attributes.GetAttributeList().empty());
    attributes.Add(std::vector<std::string>{"a", "b"}, std::vector<std::string>{"1", "2"});
    // Adding a name that is already there replaces its value: b goes from 2 to 3 while a stays.
    attributes.Add(XMLAttributes::Map{{"b", "3"}, {"c", "4"}});
    EXPECT_EQ(attributes.GetAttributeList(), (XMLAttributes::Map{{"a", "1"}, {"b", "3"}, {"c", "4"}}));
    XMLAttributes copy(attributes);
    copy.Add("a", "changed");
    EXPECT_EQ(attributes.Get("a"), "1");
}

struct NumberCase {
    std::string value;
    int asLong;
    unsigned int asUnsigned;
    double asDouble;
    bool asBoolean;
};

// A number is read as far as it goes and the rest ignored: "2.5e1" gives 2 as an integer and 25 as
// a double. A value out of range gives 0 and not the nearest limit, as 2147483648 does when
// signed. The boolean is true for the exact word "true" or a nonzero signed integer, so ".5" and
// "2147483648" are false although other getters find a number there.
TEST(XMLItem, TypedGettersReadLikeATextStream) {
    NumberCase cases[] = {
        {"", 0, 0, 0, false},
        {"12abc", 12, 12, 12, true},
        {"   7", 7, 7, 7, true},
        {"abc", 0, 0, 0, false},
        {"-1", -1, 0, -1, true},  // a negative number does not fit an unsigned one
        {"2147483647", 2147483647, 2147483647u, 2147483647, true},
        {"2147483648", 0, 2147483648u, 2147483648.0, false},
        {"4294967296", 0, 0, 4294967296.0, false},
        {"2.5e1", 2, 2, 25, true},
        {"true", 0, 0, 0, true},
        {"false", 0, 0, 0, false},
        {"TRUE", 0, 0, 0, false},
        {"yes", 0, 0, 0, false},
        {"on", 0, 0, 0, false},
        {"0", 0, 0, 0, false},
        {"1", 1, 1, 1, true},
        {"2", 2, 2, 2, true},
        {"+3", 3, 3, 3, true},
        {"1e999", 1, 1, 0, true},
        {".5", 0, 0, 0.5, false},
        {" \t\n-7x", -7, 0, -7, true},
        {"+-5", 0, 0, 0, false},
        {"- 5", 0, 0, 0, false},
        {"1e", 1, 1, 0, true},  // a stream takes the dangling exponent marker and then fails
        {"1e+", 1, 1, 0, true},
        {"1.e5", 1, 1, 100000, true},
        {"1e-400", 1, 1, 0, true},
        {"0x10", 0, 0, 0, false},
        {"inf", 0, 0, 0, false},
        {"9223372036854775808", 0, 0, 9223372036854775808.0, false},
    };
    for (auto const& c : cases) {
        XMLItem item("item", nullptr);
        item.Set("v", c.value);
        EXPECT_EQ(item.GetLong("v"), c.asLong) << c.value;
        EXPECT_EQ(item.GetUnsignedLong("v"), c.asUnsigned) << c.value;
        EXPECT_DOUBLE_EQ(item.GetDouble("v"), c.asDouble) << c.value;
        EXPECT_EQ(item.GetBoolean("v"), c.asBoolean) << c.value;
        // The same string goes in as text too, since TextAsInt has to follow the same rules as
        // GetLong.
        item.AddText(c.value);
        EXPECT_EQ(item.TextAsInt(), c.asLong) << c.value;
    }
    // A missing attribute reads like an empty one: zero or false.
    XMLItem absent("item", nullptr);
    EXPECT_EQ(absent.GetLong("v"), 0);
    EXPECT_EQ(absent.GetDouble("v"), 0);
    EXPECT_FALSE(absent.GetBoolean("v"));
}

// A locale whose decimal separator is a comma, as many users have.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte 3, not the digit, and means groups of three digits.
    std::string do_grouping() const override { return "\3"; }
};

TEST(XMLItem, NumbersIgnoreTheUsersLocale) {
    // Streams made from here on would take the point in "2.5" for a thousands separator, so a
    // getter that followed the global locale would misread it. The locale object owns the new
    // facet and deletes it.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    XMLItem item("item", nullptr);
    item.Set("d", "2.5");
    item.Set("n", "1234");
    double d = item.GetDouble("d");
    int n = item.GetLong("n");
    // Put back before the checks, so that neither their messages nor later tests run with comma
    // decimals.
    std::locale::global(old);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(n, 1234);
}

TEST(XMLItem, Colors) {
    XMLItem item("item", nullptr);
    item.Set("good", "#ff8000");
    item.Set("bad", "not a colour");
    // Each two-digit part is widened to 16 bits by repeating its byte: 80 becomes 8080 and ff
    // becomes ffff.
    EXPECT_EQ(item.GetColor("good"), PColor(0xffff, 0x8080, 0x0000));
    EXPECT_EQ(item.GetColor("bad"), PColor::BadColor());
    EXPECT_EQ(item.GetColor("absent"), PColor::BadColor());
}

TEST(XMLItem, Text) {
    XMLItem item("item", nullptr);
    // Takes exactly four characters, the last being x. The next call adds to the text instead of
    // replacing it, so x and y meet.
    item.AddText(" \n\tx", 4);
    item.AddText("y \u00a0\n");
    EXPECT_EQ(item.Text(), " \n\txy \u00a0\n");
    EXPECT_EQ(item.UnicodeText().UTF8(), item.Text());
    // Trimming works on characters, not bytes: the no-break space takes two bytes in UTF-8 and
    // goes with the plain white space.
    EXPECT_EQ(item.TrimmedText(), "xy");

    XMLItem broken("item", nullptr);
    // The byte ff cannot occur in UTF-8. Trimming then answers with a fixed message instead of the
    // text.
    broken.AddText(" \xff ");
    EXPECT_EQ(broken.TrimmedText(), "encoding error");
}

TEST(XMLItem, CopyIsDeepAndParentless) {
    XMLItem root("urn:r", "root", nullptr);
    root.Set("a", "1");
    root.AddText("text");
    auto* child = new XMLItem("child", &root);
    new XMLItem("grandchild", child);
    new XMLItem("second", &root);

    // Copying an item from inside a tree gives a root of its own, although child still has a
    // parent.
    std::unique_ptr<XMLItem> copy = child->Copy();
    EXPECT_TRUE(copy->IsRoot());
    std::unique_ptr<XMLItem> whole = root.Copy();
    EXPECT_EQ(whole->Namespace(), "urn:r");
    EXPECT_EQ(whole->Get("a"), "1");
    EXPECT_EQ(whole->Text(), "text");
    ASSERT_EQ(whole->ChildCount(), 2);
    EXPECT_EQ(whole->Son()->Parent(), whole.get());
    EXPECT_EQ(whole->Son()->Brother(), whole->LastChild());
    EXPECT_EQ(whole->LastChild()->ElderBrother(), whole->Son());
    // Links at the second level must lead to items of the copy; one left pointing into the
    // original would dangle once root is gone.
    EXPECT_EQ(whole->Son()->Son()->Parent(), whole->Son());
    EXPECT_NE(whole->Son(), child);
    root.Set("a", "2");
    EXPECT_EQ(whole->Get("a"), "1");
}

// Counts the items destroyed.
struct Counted : XMLItem {
    Counted(XMLItem* parent, int* count) : XMLItem("n", parent), count_(count) {}
    ~Counted() override { ++*count_; }
    int* count_;
};

TEST(XMLItem, DestroyingTheRootDestroysEveryItemHoweverDeep) {
    int destroyed = 0;
    {
        auto root = std::make_unique<Counted>(nullptr, &destroyed);
        XMLItem* deepest = root.get();
        // Each item becomes the parent of the next. Destruction that recursed once per level would
        // need 200000 nested calls and could exhaust the stack.
        for (int i = 0; i < 200000; ++i) deepest = new Counted(deepest, &destroyed);
        // A brother beside the deep chain, so destruction has to cover breadth as well. With the
        // root, the chain's 200000 and this one, 200002 items go.
        new Counted(root.get(), &destroyed);
        EXPECT_EQ(root->Descendants(), 200001);
    }
    EXPECT_EQ(destroyed, 200002);
}

}  // namespace
}  // namespace weft
