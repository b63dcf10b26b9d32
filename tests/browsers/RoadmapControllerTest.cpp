/*
 * Checks the roadmap of one note's links: the headings that count them, and following a row, which
 * makes the note at the link's other end the roadmap's own.
 */
#include <gtest/gtest.h>

#include <string>

#include "browsers/RoadmapController.h"
#include "model/links/Link.h"
#include "model/links/LinkRecord.h"
#include "model/nodes/Node.h"
#include "tests/export/ExportNotes.h"

namespace weft::test {
namespace {

class RoadmapTest : public ExportNotes {
protected:
    // With neither type nor url this makes a plain link; a url makes it a web link, which the
    // headings leave out.
    Link* LinkBetween(Node* from, Node* to, std::string const& type = "", std::string const& url = "") {
        LinkRecord record(from, to);
        record.name = type;
        record.url = url;
        return document->CreateLink(record);
    }
};

TEST_F(RoadmapTest, HeadsCountTheLinksWithoutWebLinksAndPrototypesUnlessSwitchedOn) {
    Node* note = Make("Note");
    Node* other = Make("Other");
    Node* page = Make("Page");
    LinkBetween(note, other);
    LinkBetween(note, page, "", "https://example.org");
    LinkBetween(other, note, Link::kPrototypeName);
    RoadmapController roadmap;
    roadmap.forNote(note);
    EXPECT_EQ(roadmap.name(), "Note");
    EXPECT_EQ(roadmap.outboundHeading(), "Outbound Links (1)");
    EXPECT_EQ(roadmap.inboundHeading(), "Inbound Links (0)");
    // The prototype link from Other was there all along; the switch alone takes the count from 0
    // to 1.
    roadmap.showPrototypeLinks(true);
    EXPECT_EQ(roadmap.inboundHeading(), "Inbound Links (1)");
    // A controller made afterwards starts with the switch on, so the choice is kept outside the
    // controller that set it.
    RoadmapController later;
    later.forNote(note);
    EXPECT_TRUE(later.showPrototypeLinks());
}

TEST_F(RoadmapTest, FollowingAnInboundRowMovesTheRoadmapToItsSource) {
    Node* note = Make("Note");
    Node* from = Make("From");
    LinkBetween(from, note);
    RoadmapController roadmap;
    roadmap.forNote(note);
    EXPECT_EQ(roadmap.inboundCell(0).name, "From");
    EXPECT_EQ(roadmap.followInboundLink(0), from);
    EXPECT_EQ(roadmap.node(), from);
    EXPECT_EQ(roadmap.outboundHeading(), "Outbound Links (1)");
    // A row past the end gives null and leaves the roadmap where it was.
    EXPECT_EQ(roadmap.followOutboundLink(5), nullptr);
    EXPECT_EQ(roadmap.node(), from);
}

}  // namespace
}  // namespace weft::test
