#include <gtest/gtest.h>

#include "foundation/graphics/SRect.h"
#include "model/links/LinkRecord.h"
#include "model/document/Hypertext.h"
#include "tests/language/collections/GroupNotes.h"

namespace weft {
namespace {

// Hub links to Y, Z ("agrees with") and X from text starting at 5, 10 and 20 (made in another
// order), and also to a web address, to a note that is then hidden and, as its prototype, to
// W; W links to Hub and Y to X ("agrees with").
class Links : public test::GroupNotes {
protected:
    Links() {
        Node* notes = hub->Father();
        x = Append("X", notes);
        y = Append("Y", notes);
        z = Append("Z", notes);
        w = Append("W", notes);
        TextLink(hub, x, 20, "");
        TextLink(hub, z, 10, "agrees with");
        TextLink(hub, y, 5, "");
        LinkRecord web(hub, notes);
        web.url = "https://example.org/";
        document->CreateLink(web);
        Node* gone = Append("Gone", notes);
        TextLink(hub, gone, 1, "");
        gone->Hide();
        LinkRecord prototype(hub, w);
        prototype.name = "prototype";
        document->CreateLink(prototype);
        LinkRecord inbound(w, hub);
        document->CreateLink(inbound);
        TextLink(y, x, 0, "agrees with");
    }

    void TextLink(Node* from, Node* to, int start, std::string const& type) {
        LinkRecord record(from, start, 3, SRect(-1, -1, -1, -1));
        record.destination = to;
        record.name = type;
        document->CreateLink(record);
    }

    Node* x = nullptr;
    Node* y = nullptr;
    Node* z = nullptr;
    Node* w = nullptr;
};

TEST_F(Links, GatherTheOtherEndsOfTheVisibleLinksInTextOrder) {
    ExpectAll(
        {
            {"links.outbound.*.Name", "Y;Z;X"},
            {"links(this).outbound.*.Name", "Y;Z;X"},
            {"links.outbound.\"agrees with\".Name", "Z"},
            {"links.outbound.agrees.Name", "Z"},
            {"links.outbound.untitled.Name", "Y;X"},
            {"links.inbound.*.Name", "W"},
            {"links.sideways.*.Name", ""},
            {"links.outbound.*", "links: syntax error"},
            {"links.outbound", "links: syntax error"},
        },
        hub);
    ExpectAll(
        {
            {"links(children).outbound.*.Name", "Y;Z;X;X;Hub"},
            {"links(children).outbound.\"agrees with\".Name", "Z;X"},
            {"links(/Notes/Y).inbound.*.Name", "Hub"},
            {"links(/nowhere).outbound.*.Name", ""},
        },
        hub->Father());
}

TEST_F(Links, WebLinksAreAskedForOnTheirOwn) {
    EXPECT_EQ(Action::Evaluate(hub, "links.web.*.Name"), "Notes");
}

}  // namespace
}  // namespace weft
