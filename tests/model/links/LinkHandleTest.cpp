/*
 * Checks that copies of a handle share one token, so that all of them lose a deleted link together
 * and find its replacement together.
 */
#include <gtest/gtest.h>

#include "model/links/Link.h"
#include "model/links/LinkHandle.h"
#include "model/links/LinkRecord.h"
#include "tests/model/links/LinksFixture.h"

namespace weft {
namespace {

class LinkHandleTest : public test::LinksTest {};

TEST_F(LinkHandleTest, AHandleFollowsItsLinkIntoARemadeOne) {
    Node* a = Make("A");
    Node* b = Make("B");
    Link* link = MakeLink(a, b, "agrees");
    LinkHandle handle(link);
    LinkHandle copy = handle;
    ASSERT_EQ(handle.Get(), link);

    // The record must be taken before the link is deleted, since the new link is made from it.
    LinkRecord record(link);
    link->Delete();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);

    Link* remade = document->CreateLink(record);
    // Rebinding one handle is enough for its copy to answer with the new link.
    document->LinkTokens().Rebind(handle, remade);
    EXPECT_EQ(copy.Get(), remade);
    EXPECT_EQ(LinkHandle(remade).Get(), remade);
    remade->Delete();  // the remade link's own handle is the same one
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(LinkHandleTest, HandlesOfLinksOutsideADocumentOrOutlivingItAnswerNone) {
    LinkHandle handle(MakeLink(Make("A"), Make("B")));
    EXPECT_EQ(LinkHandle(nullptr).Get(), nullptr);
    ASSERT_TRUE(handle);
    // Destroying the document also empties handles that outlive it.
    document.reset();
    EXPECT_EQ(handle.Get(), nullptr);
}

}  // namespace
}  // namespace weft
