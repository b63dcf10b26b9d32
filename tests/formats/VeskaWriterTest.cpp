/*
 * Pins the complete XML that the writer produces for one small document, compared as a single
 * string. The test first fills the fixture's document with notes, an alias, an adornment, links, a
 * colour, a link type and macros. Windows, tabs and searches are described in a VeskaRequests,
 * which is handed to Write beside the model. Both end up in one text, so a change of spacing, of
 * attribute order or of section order fails the test just as a wrong value does.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>

#include "formats/Veska.h"
#include "foundation/xml/XMLItem.h"
#include "foundation/xml/XMLReader.h"
#include "model/attributes/Colors.h"
#include "model/links/Link.h"
#include "model/links/LinkTypes.h"
#include "model/nodes/MacroList.h"
#include "model/nodes/NodeMaker.h"
#include "model/nodes/NodeText.h"
#include "model/nodes/NodeVector.h"
#include "tests/formats/FakeKeyring.h"
#include "tests/formats/WriterFixture.h"
#include "tests/support/TestSupport.h"
#include "weftwander/Version.h"

namespace weft::test {
namespace {

// Every section of a small document, byte for byte: values that match their prototype or are
// hidden stay out, an alias carries no text, hidden notes and their links stay out, markup and
// control characters in texts are escaped or dropped, window frames keep their fractions.
TEST_F(WriterTest, WritesEverySectionOfADocumentInItsByteForm) {
    // Numbers follow the order of making: the root is 100, P 101, A 102, A1 103, the alias 104 and
    // the adornment 105. A new top-level note goes ahead of the older ones, which is why A stands
    // before P in the expected items. Moving a Make call changes both.
    Node* p = Make("P");
    p->Set("Color", "#ff0000");
    Node* a = Make("A");
    a->SetPrototype(p);
    // Equal to P's value, so A gets no Color line, while P gets one because #ff0000 differs from
    // the default #000000.
    a->Set("Color", "#ff0000");
    // Set before Status but expected after it: a note's attributes are written in alphabetical
    // order, not in the order they were set.
    a->Set("Tags", "x;y");
    a->Set("Status", "open \"now\"");
    a->Set("Secret", "hush");
    // XML 1.0 cannot hold a vertical tab, so it vanishes, while the space behind it stays.
    NodeText(a).SetText("1 < 2 \"q\"\v end");
    NodeText(a).SetRTF("{\\rtf1 a}");
    // The two numbers of a span are each followed by a space, so these spans give "2 3 7 1 " with
    // a space at the end.
    NodeText(a).SetStrike({TextSpan(2, 3, false), TextSpan(7, 1, false)});
    Node* a1 = Make("A1", a);
    NodeText(a1).SetText("one");
    // The length 5 counts the control byte and the four letters. They are written as Base64, eight
    // characters including one padding sign, followed by a carriage return.
    NodeText(a1).SetRTFD(std::string("\x01rtfd", 5));
    Node* alias = NodeMaker(document.get()).MakeAlias(a1, document->Root(), a);
    // The alias and the adornment do not come from the fixture's Make, so they are given the fixed
    // creation date here; otherwise the expected bytes could not be constant.
    alias->Set("Created", kCreated);
    Node* adornment = NodeMaker(document.get()).MakeAdornment("Ad", document->Root(), alias);
    adornment->Set("Created", kCreated);
    Node* hidden = Make("H");
    MakeLink(a, a1);
    // Made while H is still visible, so the test covers a link that was ordinary when created and
    // must be absent once its source is hidden.
    MakeLink(hidden, a);
    hidden->Hide();
    // Start 2 and length 3 come out as sstart and slen; the links without a text span show -1 and
    // 0 there.
    LinkRecord text(a, 2, 3, SRect(-1, -1, -1, -1));
    text.destination = p;
    text.guard = "$Visits>1";
    document->CreateLink(text);
    LinkRecord web(p, document->Root());
    web.url = "http://x.org/?a=1&b=2";
    document->CreateLink(web);
    document->GetColorTable()->Add("ocean", PColor(std::string("#112233")));
    document->GetLinkTypes()->Add(LinkType("agree"));
    // Added before alpha but written after it, since macros are expected in order of name.
    document->GetMacros()->Add("zeta", "Z $1");
    document->GetMacros()->Add("alpha", "a < b\rnext");
    VeskaRequests requests;
    // Fractions appear only where there are some: 10.5 stays 10.5 and 400 has no decimal point.
    // The true becomes the ruler attribute.
    requests.windows.windows.push_back(
        {SRect(10.5, 20.25, 300.75, 400), true, {{{{"selected", "1"}, {"query", "$Name==\"a\""}}}}});
    requests.utilityWindows.windows.push_back({SRect(1, 2, 3, 4), 101});
    requests.tabs = TabsRequest{{{{{"selected", "1"}}}}};
    requests.searches = SearchesRequest{{"plain", "with \"quotes\"", "a<b"}};

    // A raw string takes a backslash and an r as two characters, so the literal is broken wherever
    // a real carriage return is expected. The version is spliced in from kShortVersion so that a
    // new release does not break the comparison.
    std::string const expected = R"xml(<?xml version="1.0" encoding="UTF-8" ?>
<kelpforge version="2" revision="9" savedBy=")xml" +
                                 std::string(kShortVersion) +
                                 R"xml(" >
<attrib Name="anything" editable="0" visibleInEditor="1" default="" >
<attrib Name="General" parent="anything" editable="0" visibleInEditor="1" default="" >
<attrib Name="Name" parent="General" editable="1" visibleInEditor="1" default="" >
</attrib>
<attrib Name="Created" parent="General" editable="1" visibleInEditor="1" type="5" default="never" >
</attrib>
<attrib Name="ID" parent="General" editable="1" visibleInEditor="1" type="6" default="" >
</attrib>
<attrib Name="Creator" parent="General" editable="1" visibleInEditor="1" default="" >
</attrib>
<attrib Name="Color" parent="General" editable="1" visibleInEditor="1" type="1" default="#000000" >
</attrib>
<attrib Name="Xpos" parent="General" editable="1" visibleInEditor="1" type="2" canInherit="0" default="0" >
</attrib>
<attrib Name="Alias" parent="General" editable="1" visibleInEditor="1" type="6" default="" >
</attrib>
<attrib Name="Tags" parent="General" editable="1" visibleInEditor="1" type="8" default="" >
</attrib>
<attrib Name="Status" parent="General" editable="1" visibleInEditor="1" sequential="1" suggested="open;shut" description="Where it stands" default="" >
</attrib>
</attrib>
</attrib>
<colors >
<color name="ocean" color="#112233"  />
</colors>
<linkTypes >
<linkType name="agree" visible="1" showLabel="1" required="0" color="#000000" colorString="black" style="0"  />
</linkTypes>
<item ID="100" Creator="system" >
<item ID="102" Creator="system" proto="P" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >A</attribute>
<attribute name="Status" >open &quot;now&quot;</attribute>
<attribute name="Tags" >x;y</attribute>
<attribute name="Xpos" >0</attribute>
<text >1 &lt; 2 &quot;q&quot; end</text>
<rtf >{\rtf1 a}</rtf>
<strike >2 3 7 1 </strike>
<item ID="103" Creator="system" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >A1</attribute>
<attribute name="Xpos" >0</attribute>
<text >one</text>
<rtfd >AXJ0ZmQ=)xml"
                                 "\r"
                                 R"xml(</rtfd>
</item>
</item>
<item ID="104" Creator="system" >
<attribute name="Alias" >103</attribute>
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Xpos" >0</attribute>
</item>
<adornment ID="105" Creator="system" >
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >Ad</attribute>
<attribute name="Xpos" >0</attribute>
</adornment>
<item ID="101" Creator="system" >
<attribute name="Color" >#ff0000</attribute>
<attribute name="Created" >2024-05-01T10:00:00+00:00</attribute>
<attribute name="Name" >P</attribute>
<attribute name="Xpos" >0</attribute>
</item>
</item>
<links >
<link name="note" sourceid="102" sourcecreator="system" sstart="-1" slen="0" style="0" arrowtype="0" destid="103" destcreator="system"  />
<link name="" sourceid="102" sourcecreator="system" sstart="2" slen="3" style="0" arrowtype="0" destid="101" destcreator="system" guard="$Visits&gt;1"  />
<link name="" sourceid="101" sourcecreator="system" sstart="-1" slen="0" style="0" arrowtype="0" destid="100" destcreator="system" URL="http://x.org/?a=1&amp;b=2"  />
</links>
<macros >
<macro name="alpha" >a &lt; b)xml"
                                 "\r"
                                 R"xml(next</macro>
<macro name="zeta" >Z $1</macro>
</macros>
<windows >
<window bounds="Rect[ 10.5 20.25 300.75 400]" ruler="1" >
<tabs >
<tab selected="1" query="$Name==&quot;a&quot;"  />
</tabs>
</window>
</windows>
<utilityWindows >
<window bounds="Rect[ 1 2 3 4]" ID="101" >
</window>
</utilityWindows>
<tabs >
<tab selected="1"  />
</tabs>
<searches >
<search>plain</search>
<search>with "quotes"</search>
</searches>
</kelpforge>
)xml";
    EXPECT_EQ(Write(requests), expected);
}

}  // namespace
}  // namespace weft::test
