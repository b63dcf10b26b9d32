/*
 * Checks the XML text a writer produces, from single attributes up to whole trees. The early tests
 * build small pieces with a fresh writer and compare its result with literal output, while the
 * escaping tests call the static functions directly with tables of input and expected text. The
 * last test closes the loop: random trees are grown by hand, written out, parsed by the reader and
 * compared item by item with the source. Calls on a writer follow the order of the markup: open,
 * attributes, end of the start tag, content, close.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

namespace weft {
namespace {

TEST(XMLWriter, ElementForms) {
    XMLWriter w;
    w.XMLHeader();
    w.Open("files");
    w.Close();
    // Open leaves the start tag unfinished so that attributes can follow. Close without a name
    // ends it as an empty element, while EndTag must come first when there is content.
    // EndTag(false) breaks the line after the tag; EndTag(true) does not, so the text "a" gains no
    // white space.
    w.Open("files");
    w.EndTag(false);
    for (char const* path : {"a", "b"}) {
        w.Open("file");
        w.EndTag(true);
        w.OutputStream() << XMLWriter::ToXML(path, false);
        w.Close("file");
    }
    w.Close("files");
    w.Open("item");
    w.Put("name", "x");
    w.Close();
    EXPECT_EQ(w.Result(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
              "<files  />\n"
              "<files >\n<file >a</file>\n<file >b</file>\n</files>\n"
              "<item name=\"x\"  />\n");
}

TEST(XMLWriter, AttributeValues) {
    // Each row holds a captureless lambda, which converts to a plain function pointer, so one
    // table can reach differently typed overloads. Doubles come out with six significant digits,
    // so 1234567.0 is written as 1.23457e+06, and 16-bit colour channels as two hex digits each,
    // 0x8000 as 80.
    struct Case {
        void (*put)(XMLWriter&);
        char const* written;
    } cases[] = {
        {[](XMLWriter& w) { w.Put("v", "say \"hi\""); }, "v=\"say &quot;hi&quot;\" "},
        {[](XMLWriter& w) { w.Put("v", "a&b<c>d'e"); }, "v=\"a&amp;b&lt;c&gt;d&apos;e\" "},
        {[](XMLWriter& w) { w.Put("v", "line\nnext\ttab\rreturn"); },
         "v=\"line&#10;next&#9;tab&#13;return\" "},
        {[](XMLWriter& w) { w.Put("v", "form\ffeed\x01"); }, "v=\"formfeed\" "},
        {[](XMLWriter& w) { w.Put("v", "caf\u00e9 \u2713"); }, "v=\"caf\u00e9 \u2713\" "},
        {[](XMLWriter& w) { w.Put("v", ""); }, "v=\"\" "},
        {[](XMLWriter& w) { w.Put("v", -42); }, "v=\"-42\" "},
        {[](XMLWriter& w) { w.PutUnsigned("v", 4294967295u); }, "v=\"4294967295\" "},
        {[](XMLWriter& w) { w.PutBoolean("v", true); }, "v=\"1\" "},
        {[](XMLWriter& w) { w.PutBoolean("v", false); }, "v=\"0\" "},
        {[](XMLWriter& w) { w.PutDouble("v", 0.1); }, "v=\"0.1\" "},
        {[](XMLWriter& w) { w.PutDouble("v", 1234567.0); }, "v=\"1.23457e+06\" "},
        {[](XMLWriter& w) { w.PutDouble("v", 100.0); }, "v=\"100\" "},
        {[](XMLWriter& w) { w.PutDouble("v", 0.00001); }, "v=\"1e-05\" "},
        {[](XMLWriter& w) { w.PutDouble("v", -2.5); }, "v=\"-2.5\" "},
        {[](XMLWriter& w) { w.Put("v", PColor::RGB(0xffff, 0x8000, 0x0100)); }, "v=\"#ff8001\" "},
        {[](XMLWriter& w) { w.PutRect("v", SRect(10, 20, 110, 70.5)); }, "v=\"Rect[ 10 20 110 70.5]\" "},
        {[](XMLWriter& w) { w.Put("v", SRect(10, 20, 110, 70)); }, "v=\"Rect[ 10 20 110 70]\" "},
    };
    // No element is opened, so the result is just the attribute with the space that parts it from
    // the next one.
    for (auto const& c : cases) {
        XMLWriter w;
        c.put(w);
        EXPECT_EQ(w.Result(), c.written);
    }
}

// A reader gives back a raw tab and line feed in text, but turns a raw carriage return into a
// line feed, and all three into spaces in an attribute's value.
TEST(XMLWriter, EachEscapingWritesBreaksQuotesAndControlsItsOwnWay) {
    using enum XMLWriter::Escaping;
    // The rows differ mainly in how breaks and controls fare. kEncodedAttribute keeps a raw tab
    // and the control bytes, and turns a carriage return into &#10;, whereas kValue gives &#13;
    // and drops the controls. 0x7f passes through in each.
    struct Case {
        char const* text;
        XMLWriter::Escaping escaping;
        char const* escaped;
    } const cases[] = {
        {"", kText, ""},
        {"1", kText, "1"},
        {"plain caf\u00e9", kText, "plain caf\u00e9"},
        {"a\tb\nc\rd\r\n", kText, "a\tb\nc&#13;d&#13;\n"},
        {"a\tb\nc\rd", kTextKeepingQuotes, "a\tb\nc&#13;d"},
        {"a\tb\nc\rd", kValue, "a&#9;b&#10;c&#13;d"},
        {"a\tb\nc\rd", kEncodedAttribute, "a\tb&#10;c&#10;d"},
        {"x\x0b\x1f!\x7f", kText, "x!\x7f"},
        {"x\x0b\x1f!\x7f", kValue, "x!\x7f"},
        {"x\x0b\x1f!\x7f", kEncodedAttribute, "x\x0b\x1f!\x7f"},
        {"\"q\" & 'a' <>", kText, "&quot;q&quot; &amp; &apos;a&apos; &lt;&gt;"},
        {"\"q\" & 'a' <>", kTextKeepingQuotes, "\"q\" &amp; &apos;a&apos; &lt;&gt;"},
        {"\"q\" & 'a' <>", kEncodedAttribute, "&quot;q&quot; &amp; &apos;a&apos; &lt;&gt;"},
    };
    for (auto const& c : cases)
        EXPECT_EQ(XMLWriter::Escape(c.text, c.escaping), c.escaped) << c.text << " " << int(c.escaping);
    // The flag of ToXML chooses whether double quotes stay raw; the carriage return is escaped
    // either way.
    EXPECT_EQ(XMLWriter::ToXML("\"\r", false), "&quot;&#13;");
    EXPECT_EQ(XMLWriter::ToXML("\"\r", true), "\"&#13;");
}

// Whatever put them in a value, bytes that are no character a reader of XML accepts are written
// as U+FFFD, each on its own; characters beyond ASCII are written as they are.
TEST(XMLWriter, BytesThatAreNoCharacterAreWrittenAsTheReplacementCharacter) {
    // Malformed input costs one replacement per byte, so the three bytes of a surrogate give
    // three. U+FFFE and U+FFFF are well-formed sequences for forbidden characters, and give one
    // replacement for each sequence of three bytes.
    struct Case {
        char const* text;
        char const* written;
    } const cases[] = {
        {"caf\u00e9 \u4e16\U0001F600", "caf\u00e9 \u4e16\U0001F600"},
        {"caf\xc3", "caf\uFFFD"},
        {"\xff\xfe<", "\uFFFD\uFFFD&lt;"},
        {"a\xc3(b", "a\uFFFD(b"},
        {"\xc0\xaf", "\uFFFD\uFFFD"},                      // an overlong slash
        {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xef\xbf\xbe\xef\xbf\xbf", "\uFFFD\uFFFD"},      // U+FFFE and U+FFFF
        {"\xe4\xb8", "\uFFFD\uFFFD"},                      // cut short
    };
    for (auto const& c : cases)
        for (auto escaping : {XMLWriter::Escaping::kText, XMLWriter::Escaping::kValue})
            EXPECT_EQ(XMLWriter::Escape(c.text, escaping), c.written) << c.text;
}

// Texts are scanned for special bytes many at a time; each must be found wherever it falls.
TEST(XMLWriter, SpecialBytesAreFoundAtEveryPlace) {
    struct Case {
        char special;
        char const* asText;
        char const* asValue;
    } const cases[] = {
        {'&', "&amp;", "&amp;"},   {'<', "&lt;", "&lt;"},        {'>', "&gt;", "&gt;"},
        {'"', "&quot;", "&quot;"}, {'\'', "&apos;", "&apos;"},   {'\n', "\n", "&#10;"},
        {'\t', "\t", "&#9;"},      {'\r', "&#13;", "&#13;"},     {'\x1f', "", ""},
        {'\x7f', "\x7f", "\x7f"},  {'\xc3', "\uFFFD", "\uFFFD"},
    };
    for (auto const& c : cases) {
        // Lengths just below, at and above 16 and 32 put the special byte at the edges of blocks
        // of those sizes, and in the shorter remainder after them.
        for (std::size_t length : {1, 15, 16, 17, 31, 32, 33, 50}) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = c.special;
                std::string const before(at, 'a'), after(length - at - 1, 'a');
                // Starting with "x" proves that the text is appended and does not replace what is
                // there.
                std::string out = "x";
                XMLWriter::AppendText(out, text);
                EXPECT_EQ(out, "x" + before + c.asText + after)
                    << int(c.special) << " at " << at << " of " << length;
                out.clear();
                XMLWriter::AppendValue(out, text);
                EXPECT_EQ(out, before + c.asValue + after)
                    << int(c.special) << " at " << at << " of " << length;
            }
        }
    }
}

// Under this facet a stream would print 1234567 as 1.234.567 and 1234.5 as 1.234,5.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(XMLWriter, NumbersIgnoreTheUsersLocale) {
    // The locale owns the facet made with new and deletes it. It is made global before the writer
    // exists, because a stream takes the global locale when it is constructed.
    std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    XMLWriter w;
    w.PutDouble("d", 1234.5);
    w.Put("n", 1234567);
    std::string written = w.Result();
    std::locale::global(old);
    EXPECT_EQ(written, "d=\"1234.5\" n=\"1234567\" ");
}

TEST(XMLWriter, Streams) {
    std::ostringstream mine;
    {
        XMLWriter w(mine);
        w.Open("a");
        w.Close();
    }
    // The writer is gone by now, and the stream it was given must still be usable.
    mine << "still here";
    EXPECT_EQ(mine.str(), "<a  />\nstill here");

    XMLWriter w;
    w.Open("lost");
    std::ostringstream other;
    // From here both output and Result() concern the new stream; the start tag already written
    // does not move across.
    w.Using(other);
    w.Close();
    EXPECT_EQ(other.str(), " />\n");
    EXPECT_EQ(w.Result(), " />\n");
}

// Writes a tree the way the system's writers do: text inline, children on their own lines.
void Write(XMLWriter& w, XMLItem const& item) {
    std::string kind(item.Kind());
    w.Open(kind);
    for (auto [name, value] : item.Attributes()) w.Put(std::string(name), std::string(value));
    if (item.Children().empty() && item.Text().empty()) return w.Close();
    // Only a leaf keeps its text on the tag's line. With children a line break follows the tag,
    // and it comes back as part of the parent's text.
    w.EndTag(item.Children().empty());
    w.OutputStream() << XMLWriter::ToXML(std::string(item.Text()), false);
    for (XMLItem const* child : item.Children()) Write(w, *child);
    w.Close(kind);
}

// Leaves keep their text exactly; an element with children holds only the writer's line ends.
void ExpectSame(XMLItem const& a, XMLItem const& b) {
    EXPECT_EQ(a.Kind(), b.Kind());
    EXPECT_EQ(a.Namespace(), b.Namespace());
    EXPECT_EQ(a.Attributes().GetAttributeList(), b.Attributes().GetAttributeList());
    // A failed ASSERT leaves only this call, not the test. Equal counts matter because the loop
    // below stops at the shorter list and would miss extra children.
    ASSERT_EQ(a.ChildCount(), b.ChildCount());
    if (a.Children().empty()) {
        EXPECT_EQ(a.Text(), b.Text());
    }
    for (XMLItem *x = a.Son(), *y = b.Son(); x && y; x = x->Brother(), y = y->Brother()) ExpectSame(*x, *y);
}

std::string RandomText(std::mt19937& random) {
    // The upper bound 15 below must match these 16 pieces. "&amp;" is meant as five literal
    // characters, so its ampersand has to be escaped again to survive.
    static char const* const pieces[] = {"a",  "Z",  " ",      "&",      "<",   ">",     "\"", "'",
                                         "\t", "\n", "\u00e9", "\u2713", "]]>", "&amp;", "\r", "\r\n"};
    int count = std::uniform_int_distribution<int>(0, 12)(random);
    std::string text;
    for (int i = 0; i < count; ++i) text += pieces[std::uniform_int_distribution<int>(0, 15)(random)];
    return text;
}

// Adds random attributes, then either text or children, never both, since only the text of leaves
// is compared. Names are drawn from k0 to k5, so a repeated one replaces the earlier value. Up to
// three children a level from depth 4 gives at most 1 + 3 + 9 + 27 + 81 = 121 items.
void Grow(XMLItem* item, std::mt19937& random, int depth) {
    int attributes = std::uniform_int_distribution<int>(0, 3)(random);
    for (int i = 0; i < attributes; ++i)
        item->Set("k" + std::to_string(std::uniform_int_distribution<int>(0, 5)(random)), RandomText(random));
    int children = depth > 0 ? std::uniform_int_distribution<int>(0, 3)(random) : 0;
    if (children == 0) item->AddText(RandomText(random));
    for (int i = 0; i < children; ++i) Grow(new XMLItem("e" + std::to_string(i), item), random, depth - 1);
}

TEST(XMLWriter, AnyTreeWrittenReadsBackTheSame) {
    // A fixed seed makes a failure repeatable with the same toolchain; another library may draw
    // different trees, as the standard leaves the distribution's algorithm open. The generator
    // runs on through the rounds, so they get different trees.
    std::mt19937 random(20261212);
    for (int round = 0; round < 200; ++round) {
        XMLItem tree("root", nullptr);
        Grow(&tree, random, 4);
        XMLWriter w;
        w.XMLHeader();
        Write(w, tree);
        XMLReader reader;
        ASSERT_TRUE(reader.Parse(w.Result())) << reader.ErrorMessage() << "\n" << w.Result();
        ExpectSame(tree, *reader.GetRoot());
        // Ends the test at the first tree that differs, including when an ASSERT inside ExpectSame
        // merely returned from it.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace weft
