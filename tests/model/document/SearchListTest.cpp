/*
 * Checks that a document's list of recent searches survives being written as XML and read back.
 * HypertextSearch is made afresh for each call, so the list must live with the document it wraps
 * and not in the wrapper. Passing texts to RecentSearches replaces the list; calling it without
 * arguments reads it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/xml/XMLReader.h"
#include "model/document/HypertextSearch.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

using Texts = std::vector<std::string>;

class SearchListTest : public test::DocumentTest {
protected:
    // The section as the document writer frames it, read back into a fresh document's list.
    Texts RoundTrip(Texts const& searches) {
        HypertextSearch(document.get()).RecentSearches(searches);
        std::ostringstream section;
        // ToXML writes the search elements alone, so the enclosing element is added here to give
        // the parser a single root.
        section << "<searches >\n";
        HypertextSearch(document.get()).ToXML(section);
        section << "</searches>\n";
        XMLReader reader;
        EXPECT_TRUE(reader.Parse(section.str())) << section.str();
        Hypertext copy;
        // The copy needs a document object of its own before reading, since without one it keeps
        // no list.
        auto copyOwner = std::make_shared<test::TestDocument>();
        copy.SetDocument(copyOwner);
        HypertextSearch(&copy).FromXML(reader.GetRoot());
        return HypertextSearch(&copy).RecentSearches();
    }
};

TEST_F(SearchListTest, SearchesAreWrittenAsOneLineEachInListOrder) {
    HypertextSearch(document.get()).RecentSearches(Texts{"cat", "dog"});
    std::ostringstream out;
    HypertextSearch(document.get()).ToXML(out);
    EXPECT_EQ(out.str(), "<search>cat</search>\n<search>dog</search>\n");

    HypertextSearch(document.get()).RecentSearches(Texts{});
    std::ostringstream empty;
    HypertextSearch(document.get()).ToXML(empty);
    EXPECT_EQ(empty.str(), "");
}

// Markup is escaped rather than dropped, and characters XML cannot hold are left out, so the
// section always reads back.
TEST_F(SearchListTest, EveryWritableTextComesBack) {
    struct Case {
        Texts searches;
        Texts expected;
    };
    // Leading and trailing blanks must survive too. The control character \x01 is the one loss
    // expected: its text comes back as plain bell.
    Case const cases[] = {
        {{"cat", "dog"}, {"cat", "dog"}},
        {{"  blanks  ", "\ttab"}, {"  blanks  ", "\ttab"}},
        {{"a&b", "<x>", "\"q\""}, {"a&b", "<x>", "\"q\""}},
        {{"bell\x01", "x"}, {"bell", "x"}},
        {{}, {}},
    };
    for (Case const& c : cases) EXPECT_EQ(RoundTrip(c.searches), c.expected);
}

TEST_F(SearchListTest, OnlySearchChildrenAreRead) {
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<searches ><other>no</other><search>yes</search></searches>"));
    // The old entry shows that reading replaces the list and does not add to it.
    HypertextSearch(document.get()).RecentSearches(Texts{"old"});
    HypertextSearch(document.get()).FromXML(reader.GetRoot());
    EXPECT_EQ(HypertextSearch(document.get()).RecentSearches(), Texts{"yes"});
}

TEST_F(SearchListTest, WithoutADocumentObjectThereIsNoList) {
    Hypertext bare;
    // Storing into a Hypertext without a document object is quietly ignored, and reading or
    // writing then finds nothing.
    HypertextSearch(&bare).RecentSearches(Texts{"cat"});
    EXPECT_TRUE(HypertextSearch(&bare).RecentSearches().empty());
    std::ostringstream out;
    HypertextSearch(&bare).ToXML(out);
    EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace weft
