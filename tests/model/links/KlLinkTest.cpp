/*
 * Checks the wrapper that answers for a link: it passes reads and changes through while the link
 * lives, gives null or empty answers once the link is deleted, and expands home folders in file
 * URLs.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "model/links/KlLink.h"
#include "model/links/Link.h"
#include "tests/model/links/LinksFixture.h"

namespace weft {
namespace {

class KlLinkTest : public test::LinksTest {};

TEST_F(KlLinkTest, AnswersForItsLinkAndNoneOnceTheLinkIsDeleted) {
    Node* a = Make("A");
    Node* b = Make("B");
    Link* link = MakeTextLink(a, b, 2, 3);
    const auto wrapper = KlLink::For(link);
    EXPECT_EQ(wrapper->source(), a);
    EXPECT_EQ(wrapper->dest(), b);
    EXPECT_FALSE(wrapper->isWebLink());
    wrapper->setSourceRange(7, 4);
    EXPECT_EQ(link->GetSourceStart(), 7);
    EXPECT_EQ(link->GetSourceLength(), 4);

    link->Delete();
    EXPECT_EQ(wrapper->link(), nullptr);
    EXPECT_EQ(wrapper->source(), nullptr);
    wrapper->setSourceRange(1, 1);  // nothing to reach, nothing freed touched
    EXPECT_EQ(wrapper->url(), "");
}

TEST_F(KlLinkTest, FileUrlsInTheHomeFolderAreExpanded) {
    const std::string home = g_get_home_dir();
    struct Case {
        std::string url;
        std::string expected;
    };
    // Just a tilde that is the whole first folder of a file URL, with a path after it, becomes the
    // home folder. A web address, a tilde inside a later name and a bare tilde at the end stay as
    // they are.
    const Case cases[] = {
        {"https://example.com/~me", "https://example.com/~me"},
        {"file:///~/notes/a.txt", "file://" + home + "/notes/a.txt"},
        {"file:///tmp/~a", "file:///tmp/~a"},
        {"file:///~", "file:///~"},
    };
    Node* a = Make("A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto wrapper = KlLink::For(MakeWebLink(a, c.url));
        EXPECT_TRUE(wrapper->isWebLink());
        EXPECT_EQ(wrapper->url(), c.expected);
    }
}

}  // namespace
}  // namespace weft
