/*
 * Gives link tests a real document, with helpers that make notes and links in it. LinksTest
 * installs LinksServices and then builds the Hypertext, whose construction help comes from those
 * services and defines the attributes. The link helpers each fill a LinkRecord and pass it to the
 * document's CreateLink, so links arise by the normal route. The installed services must be in
 * place before the document is built and stay until it is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/attributes/NoteBoundAttributes.h"
#include "model/attributes/Props.h"
#include "model/links/CLink.h"
#include "model/links/LinkRecord.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextConstructionHelp.h"
#include "model/nodes/Node.h"

namespace weft::test {

// The attributes links touch, and the five link counts.
class LinksConstructionHelp : public HypertextConstructionHelp {
public:
    void InitializeProperties(Props& props) override {
        using T = AttributeType;
        // "General" comes first because the attributes below name it as their parent.
        props.CreateBasicAttribute("General", props.Root(), false, T::kString);
        for (auto [name, type] : std::vector<std::pair<char const*, T::Type>>{{"Created", T::kDate},
                                                                              {"Modified", T::kDate},
                                                                              {"Xpos", T::kNumber},
                                                                              {"Ypos", T::kNumber},
                                                                              {"ID", T::kUnsigned},
                                                                              {"Creator", T::kString},
                                                                              {"Text", T::kString},
                                                                              {"IsPrototype", T::kBoolean}})
            props.CreateBasicAttribute(name, "General", true, type);
        // The count attributes have classes of their own and take their parent as a pointer, not a
        // name, so it is looked up once "General" exists.
        Attribute* general = props.GetAttribute("General");
        props.AddAttribute(new InboundLinksAttribute("InboundLinkCount", general, false, T::kNumber));
        props.AddAttribute(new OutboundLinksAttribute("OutboundLinkCount", general, false, T::kNumber));
        props.AddAttribute(new WebLinksAttribute("WebLinkCount", general, false, T::kNumber));
        props.AddAttribute(new TextLinksAttribute("TextLinkCount", general, false, T::kNumber));
        props.AddAttribute(new PlainLinksAttribute("PlainLinkCount", general, false, T::kNumber));
    }
};

class LinksServices : public DocumentServices {
public:
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override {
        return std::make_shared<LinksConstructionHelp>();
    }
};

// A document of a few notes, and links made between them as the document makes them.
class LinksTest : public ::testing::Test {
protected:
    ~LinksTest() override {
        // Members are destroyed after this body, so the document is released by hand while its
        // services are still installed. Clearing them afterwards leaves nothing for the next test
        // to inherit.
        document.reset();
        DocumentServices::Install(nullptr);
    }

    Node* Make(std::string const& name) { return Node::Create(name, document->Root()); }

    Link* MakeLink(Node* from, Node* to, std::string const& name = std::string()) {
        LinkRecord record(from, to);
        // Assigned even when empty, which overrides the default pathname that the record's
        // constructor puts in.
        record.name = name;
        return document->CreateLink(record);
    }

    Link* MakeTextLink(Node* from, Node* to, int start, int length) {
        // The source and a length above 0 make this a text link: start 0 and length 3 anchor the
        // first three characters. The rectangle is the same four -1 values that a record without
        // one has.
        LinkRecord record(from, start, length, SRect(-1, -1, -1, -1));
        record.destination = to;
        return document->CreateLink(record);
    }

    Link* MakeWebLink(Node* from, std::string const& url) {
        // Pointing at the root is what marks the link as a web link; the URL alone is not what
        // IsWebLink is shown to depend on.
        LinkRecord record(from, document->Root());
        record.url = url;
        return document->CreateLink(record);
    }

    // The lambda fixes the order of the two steps inside one member initialiser, so the document
    // is ready before the test body runs.
    std::unique_ptr<Hypertext> document = [] {
        DocumentServices::Install(std::make_shared<LinksServices>());
        return std::make_unique<Hypertext>();
    }();
};

}  // namespace weft::test
