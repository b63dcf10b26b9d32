/*
 * Checks how NodeLook turns a note's attributes and its document's settings into colours, sizes,
 * bevels, fonts, text styles and drawn grid labels. The fixture adds attributes the tests use and
 * gives the document a settings object that many of them change. Answers have to follow the
 * present values: some tests ask one NodeLook again after a change. Tables of cases cover the
 * ordinary values along with the fallbacks for those that are missing, out of range or unknown.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "model/attributes/Colors.h"
#include "model/attributes/Props.h"
#include "model/nodes/Adornment.h"
#include "model/nodes/AliasNode.h"
#include "model/nodes/NodeLook.h"
#include "model/nodes/NodeText.h"
#include "tests/foundation/graphics/OffscreenCanvas.h"
#include "tests/model/nodes/NodesFixture.h"

namespace weft {
namespace {

class Looks : public test::DocumentTest {
protected:
    // The settings and the note are set up by their member initialisers, before this body adds the
    // attributes.
    Looks() {
        using T = AttributeType;
        Props* props = document->AttributeStorage();
        for (char const* name : {"BorderColor", "OutlineBackgroundColor", "MapBackgroundColor", "GridColor"})
            props->CreateBasicAttribute(name, "General", true, T::kColor);
        for (char const* name : {"BorderBevel", "NameAlignment", "NameFont", "KeyAttributeFont", "Shape",
                                 "GridLabelFont", "TextFont", "TextAlign"})
            props->CreateBasicAttribute(name, "General", true, T::kString);
        for (char const* name : {"MapBodyTextSize", "TextFontSize", "OutlineTextSize", "GridOpacity",
                                 "Opacity", "GridLabelSize", "LineSpacing"})
            props->CreateBasicAttribute(name, "General", true, T::kNumber);
        for (char const* name : {"NameBold", "NameStrike"})
            props->CreateBasicAttribute(name, "General", true, T::kBoolean);
        document->SetPreferences(settings);
    }

    // Shared with the document, so a test changes what the document reads by writing to these
    // maps.
    std::shared_ptr<test::MapSettings> settings = std::make_shared<test::MapSettings>();
    Node* note = Node::Create("Note", document->Root());
};

TEST_F(Looks, AnAutomaticBorderFollowsTheNotesColour) {
    note->Set("BorderColor", "automatic");
    note->SetColor("Color", PColor(61680, 61680, 61680));
    note->Set("BorderBevel", "raised");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(61680, 61680, 61680));

    // A plain bevel shifts the note's colour: the light 61680 is darkened to three quarters,
    // 46260. The dark 4112 goes a quarter of the way to white: 4112 + (65535 - 4112) / 4 is 19467
    // with the fraction dropped. The raised bevel above leaves the colour as it is.
    note->Set("BorderBevel", "plain");
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(46260, 46260, 46260));
    note->SetColor("Color", PColor(4112, 4112, 4112));
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(19467, 19467, 19467));

    note->SetColor("BorderColor", PColor(257, 514, 771));
    EXPECT_EQ(NodeLook(note).GetBorderColor(), PColor(257, 514, 771));
}

TEST_F(Looks, TextSizesScaleWithFloors) {
    NodeLook look(note);
    // The percentage scales the 12 passed in: 150 gives 18, and 10 gives 1.2 on the map but is
    // held at 6 in the outline. Both 0 and 0.5 leave the size at 12.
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
    // An adornment's title is twice as large, 24 for 12.
    EXPECT_DOUBLE_EQ(NodeLook(adornment).MapTextSize(12), 24);

    note->SetDouble("TextFontSize", 12);
    // Without a MapBodyTextSize the size depends on the argument, 10 for 20 and 13 for 50; a set
    // size of 7 is used instead.
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(50), 13);
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(20), 10);
    note->SetDouble("MapBodyTextSize", 7);
    EXPECT_DOUBLE_EQ(look.MapBodyFontSize(50), 7);
}

TEST_F(Looks, BevelKinds) {
    Node* container = Node::Create("Container", document->Root());
    Node::Create("Child", container);
    // "normal" and "automatic" depend on whether the note has children: 2 without, 3 with. An
    // unknown word gives 3, as plain does, while an empty one gives 0, as none does.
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
    // After the read the note holds no value of its own: the word "inherited" is gone and the
    // prototype's value shows through.
    EXPECT_EQ(note->DoGetImmediate(note->GetAttribute("BorderBevel")), nullptr);
}

TEST_F(Looks, TitlesShapesAndFonts) {
    NodeLook look(note);
    // Upper and lower case are treated alike, and an unknown word such as justified gives 0, as an
    // empty value does.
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
    // Having a child outranks the shape set on the note: oval becomes container.
    Node::Create("Child", note);
    EXPECT_EQ(look.GetShape(), "container");

    note->Set("Color", "transparent");
    EXPECT_TRUE(look.IsTransparent());
    // The opacity attributes are percentages, answered as fractions: 40 gives 0.4 and 25 gives
    // 0.25.
    note->SetDouble("Opacity", 40);
    EXPECT_DOUBLE_EQ(look.Opacity(), 0.4);
    note->SetDouble("GridOpacity", 25);
    EXPECT_DOUBLE_EQ(look.GridColor().Alpha(), 0.25);
}

TEST_F(Looks, OutlineColoursFollowTheDocumentSettings) {
    // Colour attributes keep 8 bits a component, so the note's colour is one they hold.
    PColor const own(40092, 20046, 10023);
    // Half of each component with the fraction dropped: 10023 becomes 5011.
    PColor const halved(20046, 10023, 5011);
    note->SetColor("Color", own);
    // Darkening halves the outline colour and the text with it; black text overrides that for the
    // text alone.
    struct Case {
        bool darken;
        bool black;
        PColor outline;
        PColor text;
    } const cases[] = {{false, false, own, own},
                       {true, false, halved, halved},
                       {false, true, own, PColor::Black()},
                       {true, true, halved, PColor::Black()}};
    for (auto const& c : cases) {
        settings->flags["DarkenOutlineColors"] = c.darken;
        settings->flags["BlackOutlineText"] = c.black;
        EXPECT_EQ(NodeLook(note).GetOutlineColor(), c.outline) << c.darken << c.black;
        EXPECT_EQ(NodeLook(note).GetOutlineTextColor(), c.text) << c.darken << c.black;
    }
}

TEST_F(Looks, ColoursAreNamedByTheDocument) {
    document->GetColorTable()->Add("heather", PColor(30000, 20000, 40000));
    NodeLook look(note);
    EXPECT_EQ(look.TranslateColor("heather"), PColor(30000, 20000, 40000));
    EXPECT_EQ(look.TranslateColor("#ff0000"), PColor(65535, 0, 0));

    // The setting holds a colour's name, looked up in the document's table; with no setting the
    // link colour is #0066cc.
    settings->texts["TextLinkColorString"] = "heather";
    EXPECT_EQ(look.TextLinkColor(), PColor(30000, 20000, 40000));
    settings->texts.clear();
    EXPECT_EQ(look.TextLinkColor(), PColor("#0066cc"));
}

TEST_F(Looks, MapTitlesStartFromTheDocumentsLabelSize) {
    // The setting is an index that selects a size, not the size itself: 0 means 9 and 3 means 12.
    // The indexes 6 and -1 fall back to 11, and adornments double the outcome.
    struct Case {
        int index;
        double size;
    } const cases[] = {{0, 9}, {2, 11}, {3, 12}, {5, 18}, {6, 11}, {-1, 11}};
    Adornment* adornment = Adornment::Create(document->Root(), nullptr, 0, 0, true);
    for (auto const& c : cases) {
        settings->numbers["MapLabelSize"] = c.index;
        EXPECT_DOUBLE_EQ(NodeLook(note).MapTextSize(), c.size) << c.index;
        EXPECT_DOUBLE_EQ(NodeLook(adornment).MapTextSize(), 2 * c.size) << c.index;
    }
    note->SetDouble("MapTextSize", 150);
    settings->numbers["MapLabelSize"] = 3;
    EXPECT_DOUBLE_EQ(NodeLook(note).MapTextSize(), 18);
}

TEST_F(Looks, WithoutSettingsTheDefaultsHold) {
    document->SetPreferences(nullptr);
    note->SetColor("Color", PColor(40092, 20046, 10023));
    NodeLook look(note);
    EXPECT_TRUE(look.UsingGuides());
    // Without settings, darkening is on and black text off, so the text has the halved colour.
    EXPECT_EQ(look.GetOutlineTextColor(), PColor(20046, 10023, 5011));
    EXPECT_DOUBLE_EQ(look.MapTextSize(), 12);
    EXPECT_EQ(look.TextLinkColor(), PColor("#0066cc"));

    // A null note has no document to ask, yet guides and written-out colours still get an answer.
    NodeLook nothing(nullptr);
    EXPECT_TRUE(nothing.UsingGuides());
    EXPECT_EQ(nothing.TranslateColor("#00ff00"), PColor(0, 65535, 0));
}

TEST_F(Looks, GuidesFollowTheDocument) {
    settings->flags["UsingGuides"] = false;
    EXPECT_FALSE(NodeLook(note).UsingGuides());
    settings->flags["UsingGuides"] = true;
    EXPECT_TRUE(NodeLook(note).UsingGuides());
}

TEST_F(Looks, TitleFontsAndStyles) {
    settings->flags["BlackOutlineText"] = true;
    note->Set("NameFont", "Georgia");
    AliasNode* alias = AliasNode::CreateFor(note);
    struct Case {
        bool bold;
        bool strike;
    } const cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (auto const& c : cases) {
        note->SetBoolean("NameBold", c.bold);
        note->SetBoolean("NameStrike", c.strike);
        SFont const font = NodeLook(note).GetNameFont();
        EXPECT_EQ(font.Name(), "Georgia");
        EXPECT_DOUBLE_EQ(font.GetSize(), 13);
        EXPECT_EQ(font.IsBold(), c.bold);

        // The alias shows the font, bold and strike set on the note; only its italic differs. The
        // cast gives both list entries one type.
        for (Node* titled : {note, static_cast<Node*>(alias)}) {
            std::unique_ptr<PStyle> const style = NodeLook(titled).CreateOutlineStyle(15, 2);
            EXPECT_EQ(style->fontName, "Georgia");
            EXPECT_DOUBLE_EQ(style->size, 15);
            EXPECT_EQ(style->color, PColor::Black());
            EXPECT_EQ(style->bold, c.bold);
            EXPECT_EQ(style->italic, titled == alias);
            EXPECT_EQ(style->strike, c.strike);
            EXPECT_EQ(style->alignment, 0);
            EXPECT_DOUBLE_EQ(style->leading, 2);
        }
    }
    // Bold and strike are still on from the last case. The colour passed in is used although
    // BlackOutlineText is on.
    std::unique_ptr<PStyle> const given =
        NodeLook(note).CreateOutlineStyle("Courier", 9, PColor(1, 2, 3), -1, 0.5);
    EXPECT_EQ(given->fontName, "Courier");
    EXPECT_EQ(given->color, PColor(1, 2, 3));
    EXPECT_EQ(given->alignment, -1);
    EXPECT_TRUE(given->bold && given->strike && !given->italic);
}

TEST_F(Looks, BodyTextStylesFollowTheTextFacet) {
    note->Set("TextFont", "Palatino");
    note->Set("TextAlign", "center");
    note->SetDouble("LineSpacing", 150);
    note->SetBoolean("NameBold", true);
    std::unique_ptr<PStyle> const style =
        NodeLook(note).CreateBodyTextStyle(NodeText(note), 12, PColor(9, 9, 9));
    EXPECT_EQ(style->fontName, "Palatino");
    EXPECT_DOUBLE_EQ(style->size, 12);
    EXPECT_EQ(style->color, PColor(9, 9, 9));
    // NameBold is for titles and must not reach the body text.
    EXPECT_FALSE(style->bold || style->italic || style->strike);
    EXPECT_EQ(style->alignment, NodeText(note).Justification());
    // The leading is the part of the line spacing above 100 percent: 50 percent of size 12 is 6.
    EXPECT_DOUBLE_EQ(style->leading, 6);
}

// The label sits in the band 1.3 sizes high along the bottom, in the grid colour.
TEST_F(Looks, GridLabelsAreDrawnAlongTheBottom) {
    note->SetColor("GridColor", PColor(65535, 0, 0));
    note->SetDouble("GridOpacity", 100);
    note->SetDouble("GridLabelSize", 100);
    // The band of 16.25 at scale 4 is 1.3 times a size of 12.5, and 32.5 at scale 8 is 1.3 times
    // 25. At scales 1 and 1.2 no label is drawn.
    struct Case {
        double scale;
        double band;  // 0: nothing drawn
    } const cases[] = {{1, 0}, {1.2, 0}, {4, 16.25}, {8, 32.5}};
    for (auto const& c : cases) {
        test::OffscreenCanvas canvas(120, 60);
        NodeLook(note).DrawGridLabel(canvas.dc(), SRect(0, 0, 120, 60), "MWM", c.scale);
        int above = 0, inside = 0, red = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x) {
                // The band gets one pixel of slack: at 16.25 the rows up to 42 count as above it,
                // since 60 - 16.25 - 1 is 42.75.
                if (!canvas.Painted(x, y)) continue;
                (y < 60 - c.band - 1 ? above : inside) += 1;
                test::OffscreenCanvas::Pixel const pixel = canvas.At(x, y);
                if (pixel.green == 0 && pixel.blue == 0) red += 1;
            }
        EXPECT_EQ(above, 0) << c.scale;
        EXPECT_EQ(red, inside) << c.scale;
        if (c.band == 0)
            EXPECT_EQ(inside, 0) << c.scale;
        else
            EXPECT_GT(inside, 0) << c.scale;
    }
}

}  // namespace
}  // namespace weft
