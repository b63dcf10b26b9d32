#include <gtest/gtest.h>

#include "model/attributes/Props.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/NodeLook.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Looks : public test::DocumentTest {
protected:
    Looks() {
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        for (char const* name : {"BorderColor", "OutlineBackgroundColor", "MapBackgroundColor", "GridColor"})
            props->CreateBasicAttribute(name, "General", true, T::kColor);
        for (char const* name : {"BorderBevel", "NameAlignment", "NameFont", "KeyAttributeFont", "Shape"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        for (char const* name :
             {"MapBodyTextSize", "TextFontSize", "OutlineTextSize", "GridOpacity", "Opacity"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
    }

    Node* note = Node::Create("Note", document->Root());
};

TEST_F(Looks, AnAutomaticBorderFollowsTheNotesColour) {
    note->Set("BorderColor", "automatic");
    note->SetColor("Color", PColor(61680, 61680, 61680));
    note->Set("BorderBevel", "raised");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(61680, 61680, 61680));

    note->Set("BorderBevel", "plain");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(46260, 46260, 46260));
    note->SetColor("Color", PColor(4112, 4112, 4112));
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(19467, 19467, 19467));

    note->SetColor("BorderColor", PColor(257, 514, 771));
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(257, 514, 771));
}

TEST_F(Looks, TextSizesScaleWithFloors) {
    NodeLook look(note);
    struct Case {
        double percentage;
        double mapTitle;
        double outlineTitle;
    } const cases[] = {{0, 12, 12}, {150, 18, 18}, {10, 1.2, 6}, {0.5, 12, 12}};
    for (auto const& c : cases) {
        note->SetDouble("MapTextSize", c.percentage);
        note->SetDouble("OutlineTextSize", c.percentage);
        EXPECT_DOUBLE_EQ(look.MapTextSize(12), c.mapTitle) << c.percentage;
        EXPECT_DOUBLE_EQ(look.OutlineTextSize(12), c.outlineTitle) << c.percentage;
    }
    Adornment* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, true);
    EXPECT_DOUBLE_EQ(NodeLook(adornment).MapTextSize(12), 24);

    note->SetDouble("TextFontSize", 12);
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(50), 13);
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(20), 10);
    note->SetDouble("MapBodyTextSize", 7);
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(50), 7);
}

TEST_F(Looks, BevelKinds) {
    Node* container = Node::Create("Container", document->Root());
    Node::Create("Child", container);
    struct Case {
        char const* bevel;
        int plain;
        int container;
    } const cases[] = {{"", 0, 0},       {"none", 0, 0},      {"plain", 3, 3}, {"raised", 2, 2},
                       {"normal", 2, 3}, {"automatic", 2, 3}, {"bumpy", 3, 3}};
    for (auto const& c : cases) {
        note->Set("BorderBevel", c.bevel);
        container->Set("BorderBevel", c.bevel);
        EXPECT_EQ(NodeLook(note).BevelType(), c.plain) << c.bevel;
        EXPECT_EQ(NodeLook(container).BevelType(), c.container) << c.bevel;
    }
}

TEST_F(Looks, AnInheritedBevelIsReadOnce) {
    Node* prototype = Node::Create("Prototype", document->Root());
    prototype->Set("BorderBevel", "raised");
    note->SetPrototype(prototype);
    note->Set("BorderBevel", "inherited");
    EXPECT_EQ(NodeLook(note).BevelType(), NodeLook::kRaisedBevel);
    EXPECT_EQ(note->DoGetImmediate(note->GetAttribute("BorderBevel")), nullptr);
}

TEST_F(Looks, TitlesShapesAndFonts) {
    NodeLook look(note);
    for (auto [text, alignment] : {std::pair{"Center", 1}, std::pair{"LEFT", -2}, std::pair{"right", -1},
                                   std::pair{"normal", 0}, std::pair{"", 0}, std::pair{"justified", 0}}) {
        note->Set("NameAlignment", text);
        EXPECT_EQ(look.GetNameAlignment(), alignment) << text;
    }
    EXPECT_EQ(look.NameFont(), "HelveticaNeue");
    note->Set("NameFont", "Georgia");
    EXPECT_EQ(look.KeyAttributeFont(), "Georgia");

    note->Set("Shape", "oval");
    EXPECT_EQ(look.GetShape(), "oval");
    Node::Create("Child", note);
    EXPECT_EQ(look.GetShape(), "container");

    note->Set("Color", "transparent");
    EXPECT_TRUE(look.IsTransparent());
    note->SetDouble("Opacity", 40);
    EXPECT_DOUBLE_EQ(look.Opacity(), 0.4);
    note->SetDouble("GridOpacity", 25);
    EXPECT_DOUBLE_EQ(look.GridColor().Alpha(), 0.25);
}

}  // namespace
}  // namespace weft
