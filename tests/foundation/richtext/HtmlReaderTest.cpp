/*
 * Feeds HTML fragments to ReadHTML and checks the plain text, the styles on chosen words and the
 * handling of broken nesting. Styles are looked up by finding a word in the resulting text and
 * asking for the attributes at that byte offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/richtext/HtmlReader.h"

namespace weft::platform {
namespace {

TEST(HtmlReader, TextAsAReaderSeesIt) {
    struct Case {
        char const* html;
        char const* text;
    };
    // Breaks fall between paragraphs, not after the last. White space collapses except in pre,
    // where every form of carriage return becomes a newline. Unknown entities and a bare ampersand
    // stay as written, while an unfinished tag is dropped.
    for (Case c : std::vector<Case>{
             {"<p>One</p><p>Two</p>", "One\nTwo"},
             {"a<br>b", "a\nb"},
             {"<script>var x = '<p>';</script>Shown", "Shown"},
             {"<head><title>T</title></head><body>Body</body>", "Body"},
             {"  spaced \n\t out  ", "spaced out"},
             {"&lt;tag&gt; &#x41;&#66; &bogus; &", "<tag> AB &bogus; &"},
             {"<p>a </p> <p> b</p>", "a\nb"},
             {"<pre>x  y\n z</pre>", "x  y\n z"},
             {"<pre>a\r\nb\rc&#13;d</pre>", "a\nb\nc\nd"},
             {"text <unclosed", "text"},
             {"", ""},
         })
        EXPECT_EQ(ReadHTML(c.html).Text(), c.text) << c.html;
}

TEST(HtmlReader, ElementsBecomeStyles) {
    AttributedString text = ReadHTML(
        "<h1>Head</h1><p>plain <b>bold <i>both</i></b> <u>under</u> <s>gone</s> "
        "<a href=\"https://example.org/?a=1&amp;b=2\">link</a> <code>mono</code></p>");
    ASSERT_EQ(text.Text(), "Head\nplain bold both under gone link mono");
    // Takes the first occurrence, so a word looked up here must not appear earlier in the text
    // with another style.
    auto at = [&](char const* word) { return text.AttributesAt(text.Text().find(word)); };
    EXPECT_TRUE(at("Head").bold);
    EXPECT_EQ(at("Head").fontSize, 24);
    EXPECT_EQ(at("plain"), TextAttributes(at("plain")));
    EXPECT_FALSE(at("plain").bold);
    EXPECT_EQ(at("plain").fontSize, 12);
    EXPECT_TRUE(at("bold").bold);
    EXPECT_FALSE(at("bold").italic);
    EXPECT_TRUE(at("both").bold && at("both").italic);
    EXPECT_TRUE(at("under").underline);
    EXPECT_TRUE(at("gone").strikethrough);
    // Entities are decoded in attribute values too, so &amp; arrives as a plain ampersand.
    EXPECT_EQ(at("link").link, "https://example.org/?a=1&b=2");
    EXPECT_EQ(at("mono").fontFamily, "Courier");
    // The space after a closed element takes the surrounding style again.
    EXPECT_FALSE(text.AttributesAt(text.Text().find("both") + 4).bold);
}

TEST(HtmlReader, BadlyNestedOrStrayTagsKeepTheTextReadable) {
    // Closing b also ends the i opened inside it, so "three" is plain, and the later closing tags
    // match nothing and are ignored.
    AttributedString text = ReadHTML("<b>one <i>two</b> three</i> </em>four");
    EXPECT_EQ(text.Text(), "one two three four");
    EXPECT_FALSE(text.AttributesAt(text.Text().find("three")).bold);
    EXPECT_FALSE(text.AttributesAt(text.Text().find("three")).italic);
    // Runs cover the text without gaps.
    std::size_t covered = 0;
    for (auto const& run : text.Runs()) {
        // Each run must start where the previous ones end, and the lengths must add up to the
        // whole text.
        EXPECT_EQ(run.start, covered);
        covered += run.length;
    }
    EXPECT_EQ(covered, text.Length());
}

}  // namespace
}  // namespace weft::platform
