/*
 * Fills the registry with the built-in attributes, one method for each category under "System",
 * and then reads the document's colours and link types. A helper such as Stored, Bound or Computed
 * makes an attribute in the category of the last Group call and leaves it current; the modifiers
 * after it act on that attribute until the next one is made. The order of the lines therefore
 * carries meaning: a modifier that is moved marks a different attribute, and a definition moved
 * past a Group call lands in another category.
 */
#include "model/attributes/InitialAttributesForVeska.h"

#include <utility>

#include "foundation/graphics/PColor.h"
#include "foundation/time/STime.h"
#include "model/attributes/BasicAttribute.h"
#include "model/attributes/CachedAttribute.h"
#include "model/attributes/NoteBoundAttributes.h"
#include "model/attributes/Props.h"

namespace weft {

namespace {

// Groups of plain stored attributes without defaults, flags or change bits.
using Plain = std::initializer_list<std::pair<char const*, AttributeType::Type>>;

}  // namespace

void InitialAttributesForVeska::Build(Props* props) {
    // The creators work through props_, so it is set before the first of them runs.
    props_ = props;
    props_->Clear();
    // Group hangs each category below "System", so this one has to exist before the calls that
    // follow.
    BasicAttribute("System");
    // Internal must stay ahead of People, and Appearance ahead of Map: the later methods add
    // GeocodedAddress and Shape to those earlier categories.
    Internal();
    Agent();
    General();
    Textual();
    Appearance();
    Iris();
    Map();
    Outline();
    Net();
    TextFormat();
    Sorting();
    HTML();
    Events();
    People();
    References();
    Sandbox();
    Scrivener();
    Simplenote();
    Weftwander();
    Weblog();
    Grid();
    BasicAttribute("User");
    // Sorting waits until the last definition, the "User" category, has been made.
    props_->Sort();
    // Both readers catch what a bad file throws, so the definitions above stand whatever state the
    // files are in.
    ReadColors();
    ReadLinkTypes();
}

void InitialAttributesForVeska::Group(std::string const& name, T::Type type) {
    // The category is an attribute too and becomes the current one, so a modifier placed right
    // after Group marks the category and not one of its members.
    BasicAttribute(name, "System", false, type);
    // The name stays in force until the next Group call. Calling BasicAttribute with a group of
    // its own does not change it.
    group_ = name;
}

void InitialAttributesForVeska::Stored(std::string const& name, T::Type type) {
    // The true makes the attribute editable; ReadOnly differs from this in that flag alone.
    BasicAttribute(name, group_, true, type);
}

void InitialAttributesForVeska::ReadOnly(std::string const& name, T::Type type) {
    BasicAttribute(name, group_, false, type);
}

void InitialAttributesForVeska::Bound(std::string const& name, Setting kind, T::Type type, bool editable) {
    // The setting kind says which document setting the attribute is tied to. None of the
    // attributes made this way is given a default in this build, in contrast to many of the stored
    // ones.
    Made(props_->CreatePreferenceAttribute(name, group_, kind, editable, type));
}

template <typename Kind>
void InitialAttributesForVeska::Computed(std::string const& name, T::Type type) {
    // Kind needs a constructor taking name, category, editable and type, as the CachedAttribute
    // subclasses have. The category is looked up by name, so Group must have run before; the false
    // keeps the computed value from being edited.
    Made(props_->AddAttribute(
        new Kind(name, props_->GetAttribute(group_), false, type)));  // the category owns it
}

template <typename Kind>
void InitialAttributesForVeska::Computed(std::string const& name) {
    // This form serves kinds whose constructor takes the name and category alone, so no type or
    // editable flag is passed on.
    Made(props_->AddAttribute(new Kind(name, props_->GetAttribute(group_))));  // the category owns it
}

void InitialAttributesForVeska::Renamed(std::string const& name, T::Type type) {
    // The last argument is read before Made replaces current_, which ties the old name to the
    // attribute made just before it. Afterwards the old name is current, so modifiers for the new
    // name must come before this call.
    Made(props_->CreateRenamedAndDeprecatedAttribute(name, group_, true, type, current_));
}

void InitialAttributesForVeska::Internal() {
    Group("Internal");
    // This hides the category itself; the members below are each hidden by a call of their own.
    Invisible();
    ReadOnly("EntryScript", T::kString);
    Invisible();
    ReadOnly("ExitScript", T::kString);
    Invisible();
    // The false at the end makes this setting read-only, as for Creator in General.
    Bound("WindowPlace", Setting::kWindowPlace, T::kNoType, false);
    CannotInherit();
    Invisible();
    ReadOnly("Alias", T::kUnsigned);
    // An unsigned value is built by hand to match the attribute's type, because DefaultToInt would
    // make a signed one.
    DefaultTo(Value::ForUnsigned(0u));
    Invisible();
}

void InitialAttributesForVeska::Agent() {
    // This category is given a type of its own, where the other Group calls pass only a name.
    Group("Agent", T::kBoolean);
    Stored("AgentQuery", T::kString);
    Stored("AgentCaseSensitive", T::kBoolean);
    DefaultToTrue();
    Stored("AgentAction", T::kAction);
    Stored("AgentPriority", T::kNumber);
    // The default, the inheritance mark and the change bits all belong to AgentPriority;
    // AgentAction above it has none of them.
    DefaultToInt(1);
    CannotInherit();
    Changes(0x1);
}

void InitialAttributesForVeska::General() {
    Group("General");
    // Each pass makes a new current attribute, so the modifier in the body reaches both names.
    // Placed after the loop it would mark only the last one.
    for (char const* name : {"Created", "Modified"}) {
        ReadOnly(name, T::kDate);
        CannotInherit();
    }
    ReadOnly("ID", T::kNumber);
    CannotInherit();
    Bound("Creator", Setting::kCreator, T::kString, false);
    CannotInherit();
    Stored("Checked", T::kBoolean);
    Changes(0x1);
    // The name has a creator of its own in the registry. Made still takes the result, which is
    // what lets the following modifiers work on it.
    Made(props_->CreateNameAttribute("Name", group_));
    DefaultToText("untitled");
    CannotInherit();
    Inspectable();
    for (char const* name : {"Subtitle", "Caption"}) {
        Stored(name, T::kString);
        Changes(0x1);
    }
    for (char const* name : {"ReadCount", "SelectionCount"}) {
        ReadOnly(name, T::kNumber);
        CannotInherit();
    }
    for (char const* name : {"OnAdd", "Rule", "Edict"}) Stored(name, T::kAction);
    // Rule and Edict above may be inherited, but these switches may not, so turning a rule off on
    // one note does not turn it off for notes that inherit from it.
    for (char const* name : {"RuleDisabled", "EdictDisabled"}) {
        Stored(name, T::kBoolean);
        CannotInherit();
    }
    for (char const* name : {"DisplayExpression", "HoverExpression"}) {
        Stored(name, T::kAction);
        Inspectable();
    }
    Stored("DisplayExpressionDisabled", T::kBoolean);
    CannotInherit();
    Inspectable();
    // These three use the short form of Computed, which leaves type and editing to the attribute's
    // class.
    Computed<PathAttribute>("Path");
    Computed<AliasAttribute>("IsAlias");
    Computed<AdornmentAttribute>("IsAdornment");
    Stored("Searchable", T::kBoolean);
    DefaultToTrue();
    CannotInherit();
    Stored("CleanupAction", T::kString);
    DefaultToText("grid");
    Computed<DisplayNameAttribute>("DisplayName", T::kString);
    // The child, adornment and descendant counts are left without an inheritance mark, unlike the
    // figures after them.
    Computed<ChildCountAttribute>("ChildCount", T::kNumber);
    Computed<AdornmentCountAttribute>("AdornmentCount", T::kNumber);
    Computed<DescendantCountAttribute>("DescendantCount", T::kNumber);
    // From here to TextLinkCount each attribute is marked as not inherited: they tell of one
    // note's own place or links, which would be wrong on another note.
    Computed<OutlineOrderAttribute>("OutlineOrder", T::kNumber);
    CannotInherit();
    Computed<OutlineDepthAttribute>("OutlineDepth", T::kNumber);
    CannotInherit();
    Computed<SiblingOrderAttribute>("SiblingOrder", T::kNumber);
    CannotInherit();
    Computed<InboundLinksAttribute>("InboundLinkCount", T::kNumber);
    CannotInherit();
    Computed<OutboundLinksAttribute>("OutboundLinkCount", T::kNumber);
    CannotInherit();
    Computed<WebLinksAttribute>("WebLinkCount", T::kNumber);
    CannotInherit();
    Computed<PlainLinksAttribute>("PlainLinkCount", T::kNumber);
    CannotInherit();
    Computed<TextLinksAttribute>("TextLinkCount", T::kNumber);
    CannotInherit();
    // Were this inherited, a note would pass for a prototype merely because its prototype is one.
    Stored("IsPrototype", T::kBoolean);
    CannotInherit();
    Inspectable();
    Made(props_->CreatePrototypeAttribute("Prototype", group_));
    CannotInherit();
    Inspectable();
    // These bits are asked for in addition to the 0x1 and 0x1000 that Inspectable asks for.
    AlsoChanges(0x204);
    // Like Prototype, the container is made by its own creator and not inherited, since it
    // describes where this one note lies.
    Made(props_->CreateParentAttribute("Container", group_));
    CannotInherit();
    Stored("PrototypeBequeathsChildren", T::kBoolean);
    DefaultToFalse();
    Stored("Private", T::kBoolean);
    Stored("File", T::kFile);
}

void InitialAttributesForVeska::Textual() {
    Group("Textual");
    Made(props_->CreateTextAttribute("Text", group_));
    Stored("ReadOnly", T::kBoolean);
    Bound("TextExportTemplate", Setting::kTextExportTemplate, T::kString);
    Computed<TextLengthAttribute>("TextLength", T::kNumber);
    // Two spellings are kept, both counted by the same class. Invisible follows the first, so that
    // one is hidden while "WordCount" below stays visible; swapping the lines would hide the
    // other.
    Computed<WordCountAttribute>("Wordcount", T::kNumber);
    Invisible();
    Computed<WordCountAttribute>("WordCount", T::kNumber);
    Computed<ImageCountAttribute>("ImageCount", T::kNumber);
}

void InitialAttributesForVeska::Appearance() {
    Group("Appearance");
    Stored("Color", T::kColor);
    // Colors::TranslateColor tries such a text as a whole name first. Only when the table lacks it
    // are the words taken apart, and "warm" by itself is no modifier.
    DefaultToText("warm gray dark");
    Inspectable();
    Stored("Color2", T::kColor);
    // If the table has "warm gray dark" but not this longer name, the leading "dark" divides that
    // colour's value by 1.5, so Color2 comes out as a darker Color.
    DefaultToText("dark warm gray dark");
    Inspectable();
    Stored("Pattern", T::kString);
    DefaultToText("plain");
    Inspectable();
    Stored("Border", T::kNumber);
    DefaultToInt(2);
    Inspectable();
    Changes(0x1);
    Stored("BorderColor", T::kColor);
    DefaultToText("automatic");
    Inspectable();
    Stored("BorderBevel", T::kString);
    DefaultToText("automatic");
    Inspectable();
    Stored("BorderDash", T::kNumber);
    DefaultToInt(0);
    Inspectable();
    Stored("Opacity", T::kNumber);
    // The default is built as a double, since DefaultToInt takes whole numbers only. Number
    // attributes in this build get defaults of both kinds.
    DefaultTo(Value::ForDouble(100));
    Inspectable();
    // The shadow switch has its own creator but takes the same group, editable flag and type as a
    // stored attribute would.
    Made(props_->CreateShadowAttribute("Shadow", group_, true, T::kBoolean));
    DefaultToTrue();
    Inspectable();
    Stored("ShadowDistance", T::kNumber);
    DefaultToInt(5);
    Inspectable();
    Stored("ShadowBlur", T::kNumber);
    DefaultToInt(10);
    Inspectable();
    Stored("ShadowColor", T::kColor);
    DefaultToText("black");
    Inspectable();
    // The badge attributes get no default, only the inspector mark.
    for (auto [name, type] :
         Plain{{"Badge", T::kString}, {"BadgeMonochrome", T::kBoolean}, {"BadgeSize", T::kNumber}}) {
        Stored(name, type);
        Inspectable();
    }
    Stored("CaptionColor", T::kColor);
    // The untyped reader makes this default although the attribute is a colour; the colours around
    // it use the typed one.
    DefaultToUntypedText("blue");
    Inspectable();
    Stored("CaptionFont", T::kFont);
    DefaultToText("SketchnoteSquare");
    Inspectable();
    // Both names share a default of 100 and the inspector mark, so a change in this body alters
    // the two together.
    for (char const* name : {"CaptionOpacity", "CaptionSize"}) {
        Stored(name, T::kNumber);
        DefaultTo(Value::ForDouble(100));
        Inspectable();
    }
    Stored("CaptionAlignment", T::kString);
    DefaultToText("left");
    Inspectable();
    Stored("PlotColor", T::kColor);
    // An entry called "light green" wins. Without one, "light" halves the saturation of green and
    // moves its value halfway to 100.
    DefaultToText("light green");
    Changes(0x1);
}

void InitialAttributesForVeska::Iris() {
    Group("Iris");
    Stored("IrisRadius", T::kNumber);
    // The number is written as text and turned into one by the typed reader, as for the heights
    // and widths in Map.
    DefaultToText("1.0");
    Changes(0x1);
    Stored("IrisAngle", T::kNumber);
    DefaultToText("0.0");
    Changes(0x1);
}

void InitialAttributesForVeska::Map() {
    Group("Map");
    // Height and Width are kept out of inheritance, so resizing one note leaves the notes that
    // inherit from it at their own size.
    Stored("Height", T::kNumber);
    DefaultToText("1.86");
    CannotInherit();
    Changes(0x201);
    Stored("Width", T::kNumber);
    DefaultToText("3.0");
    CannotInherit();
    Changes(0x201);
    // The first three background attributes are tied to document settings, while the fill, its
    // opacity and the shadow are stored. All six ask for the same extra bit, 0x8.
    Bound("MapBackgroundColor", Setting::kMapBackgroundColor, T::kColor);
    Inspectable();
    AlsoChanges(0x8);
    Bound("MapBackgroundColor2", Setting::kMapBackgroundColor2, T::kColor);
    Inspectable();
    AlsoChanges(0x8);
    Bound("MapBackgroundPattern", Setting::kMapBackgroundPattern, T::kString);
    Inspectable();
    AlsoChanges(0x8);
    Stored("MapBackgroundFill", T::kString);
    Inspectable();
    AlsoChanges(0x8);
    Stored("MapBackgroundFillOpacity", T::kNumber);
    // Opacity defaults differ in scale: 0.1 here and 0.75 for FillOpacity, but 100 for Opacity and
    // 50 for PlotBackgroundOpacity. Look at how the attribute is read before copying a number from
    // one to another.
    DefaultToText("0.1");
    Inspectable();
    AlsoChanges(0x8);
    Stored("MapBackgroundShadow", T::kBoolean);
    DefaultToTrue();
    Inspectable();
    AlsoChanges(0x8);
    Stored("NameColor", T::kColor);
    DefaultToText("automatic");
    Inspectable();
    Bound("NameFont", Setting::kNameFont, T::kFont);
    Inspectable();
    for (char const* name : {"NameBold", "NameStrike"}) {
        Stored(name, T::kBoolean);
        DefaultToFalse();
        Inspectable();
    }
    Stored("NameLeading", T::kNumber);
    Inspectable();
    Stored("MapTextSize", T::kNumber);
    DefaultTo(Value::ForDouble(100));
    Inspectable();
    Stored("MapBodyTextSize", T::kNumber);
    DefaultToInt(0);
    Inspectable();
    Stored("MapBodyTextColor", T::kColor);
    DefaultToUntypedText("automatic");
    Inspectable();
    Stored("NameAlignment", T::kString);
    DefaultToUntypedText("left");
    Inspectable();
    Stored("TitleHeight", T::kNumber);
    DefaultToInt(0);
    Inspectable();
    // A position belongs to one note, so neither coordinate is inherited. They ask for 0x801,
    // where the scroll offsets below ask for 0x1 alone.
    for (char const* name : {"Xpos", "Ypos"}) {
        Stored(name, T::kNumber);
        CannotInherit();
        Changes(0x801);
    }
    for (char const* name : {"MapScrollX", "MapScrollY"}) {
        Stored(name, T::kNumber);
        CannotInherit();
        Changes(0x1);
    }
    Stored("Lock", T::kBoolean);
    DefaultToFalse();
    Inspectable();
    // The category is named outright, so Shape lands in "Appearance", which must exist by now.
    // group_ is still "Map", and Sticky after it goes there.
    BasicAttribute("Shape", "Appearance", true, T::kString);
    Inspectable();
    Stored("Sticky", T::kBoolean);
    DefaultToFalse();
    Inspectable();
    Bound("InteriorScale", Setting::kInteriorScale, T::kNumber);
    Stored("TableExpression", T::kAction);
    DefaultToUntypedText("");
    Changes(0x1);
    Stored("TableHeading", T::kString);
    DefaultToUntypedText("");
    Changes(0x1);
    Stored("Fill", T::kString);
    DefaultToUntypedText("");
    Inspectable();
    Stored("FillOpacity", T::kNumber);
    DefaultTo(Value::ForDouble(0.75));
    Inspectable();
    // The first element spells out std::tuple so that the type of the list can be deduced; the
    // others may then use bare braces. The numbers must be written as doubles, 0.0 and not 0, to
    // keep that type fitting.
    for (auto [name, old, initial] :
         {std::tuple{"Base", "LeafBase", 0.5}, {"Tip", "LeafTip", 0.5}, {"Bend", "LeafBend", 0.0}}) {
        Stored(name, T::kNumber);
        DefaultTo(Value::ForDouble(initial));
        Changes(0x201);
        // This comes last in the body on purpose: Base has its default of 0.5 and its change bits
        // by then, and LeafBase is tied to it. A modifier after this line would mark LeafBase
        // instead.
        Renamed(old, T::kNumber);
    }
    Stored("Direction", T::kBoolean);
    DefaultToFalse();
    Changes(0x201);
    // The same pattern as in the loop above: LeafDirection is tied to Direction because Direction
    // is still current.
    Renamed("LeafDirection", T::kBoolean);
    Stored("PlotBackgroundColor", T::kColor);
    DefaultToUntypedText("white");
    Inspectable();
    Stored("PlotBackgroundOpacity", T::kNumber);
    DefaultTo(Value::ForDouble(50));
    Inspectable();
    Stored("PlotColorList", T::kList);
    // Each digit from 0 to 9 occurs once. The list is given as one text to the untyped reader,
    // with semicolons between the items.
    DefaultToUntypedText("2;7;3;8;4;9;0;5;1;6");
    Changes(0x1);
    // As with the tuples above, the first pair fixes the element type, so the numbers have to be
    // doubles.
    for (auto [name, initial] :
         {std::pair{"TitleOpacity", 100.0}, {"SubtitleOpacity", 50.0}, {"SubtitleSize", 75.0}}) {
        Stored(name, T::kNumber);
        DefaultTo(Value::ForDouble(initial));
        Inspectable();
    }
    Stored("SubtitleColor", T::kColor);
    DefaultToText("automatic");
    Inspectable();
}

void InitialAttributesForVeska::Outline() {
    Group("Outline");
    for (char const* name : {"OutlineColorSwatch", "Separator"}) {
        Stored(name, T::kBoolean);
        Inspectable();
    }
    // The only attribute of this category tied to a document setting; the others are stored on
    // notes.
    Bound("PrototypeHighlightColor", Setting::kPrototypeHighlightColor, T::kColor);
    Inspectable();
    Stored("OutlineTextSize", T::kNumber);
    DefaultTo(Value::ForDouble(100));
    Inspectable();
    // The extra bits go to OutlineTextSize alone, so OutlineBackgroundColor below has just the
    // inspector mark.
    AlsoChanges(0x200);
    Stored("OutlineBackgroundColor", T::kColor);
    DefaultToText("automatic");
    Inspectable();
}

void InitialAttributesForVeska::Net() {
    Group("Net");
    Stored("URL", T::kURL);
    Computed<NoteURLAttribute>("NoteURL", T::kString);
    Stored("AutoFetch", T::kBoolean);
    Stored("AutoFetchCommand", T::kString);
    ReadOnly("LastFetched", T::kDate);
    // A note starts with the special date Never, so it does not claim a fetch that has not
    // happened. The mark after it keeps one note's fetch time from showing on another.
    DefaultTo(Value::ForDate(STime::Never()));
    CannotInherit();
    Stored("ViewInBrowser", T::kBoolean);
    DefaultToFalse();
    Stored("RSSChannelTemplate", T::kString);
    DefaultToUntypedText("RSSChannel");
    Stored("RSSItemTemplate", T::kString);
    DefaultToUntypedText("RSSItem");
    Stored("RSSItemLimit", T::kNumber);
    DefaultToInt(0);
    Stored("RawData", T::kString);
}

void InitialAttributesForVeska::TextFormat() {
    Group("TextFormat");
    Stored("TextPaneWidth", T::kNumber);
    DefaultToInt(-1);
    Stored("TextPaneRatio", T::kNumber);
    // A fraction needs ForDouble; DefaultToInt would cut 0.5 down to 0.
    DefaultTo(Value::ForDouble(0.5));
    Stored("LineSpacing", T::kNumber);
    DefaultTo(Value::ForDouble(100));
    Inspectable();
    AlsoChanges(0x4);
    Stored("KeyAttributeFont", T::kFont);
    DefaultToText("HelveticaNeue");
    Stored("KeyAttributeDateFormat", T::kString);
    DefaultToUntypedText("");
    Changes(0x4);
    Stored("HideKeyAttributes", T::kBoolean);
    Changes(0x4);
    Bound("TextAlign", Setting::kTextAlign, T::kString);
    Inspectable();
    Bound("TextColor", Setting::kTextColor, T::kColor);
    Inspectable();
    AlsoChanges(0x4);
    // No modifier follows this attribute or the six after it. The Inspectable call further down
    // marks ParagraphSpacing only, although it ends the whole run.
    Bound("TextFont", Setting::kTextFont, T::kFont);
    Bound("TextFontSize", Setting::kTextFontSize, T::kNumber);
    Bound("TextBackgroundColor", Setting::kTextBackgroundColor, T::kColor);
    Bound("ShowTitle", Setting::kShowTitle, T::kBoolean);
    Bound("TitleFont", Setting::kTitleFont, T::kFont);
    Bound("TitleForegroundColor", Setting::kTitleForegroundColor, T::kColor);
    Bound("TitleBackgroundColor", Setting::kTitleBackgroundColor, T::kColor);
    Bound("ParagraphSpacing", Setting::kParagraphSpacing, T::kNumber);
    Inspectable();
    AlsoChanges(0x4);
    Bound("LeftMargin", Setting::kLeftMargin, T::kNumber);
    Bound("RightMargin", Setting::kRightMargin, T::kNumber);
    Stored("Tabs", T::kString);
    // The four widths stay together in one string attribute, each closed by a semicolon, the last
    // one included.
    DefaultToText("0.25;0.25;0.25;0.25;");
    Stored("KeyAttributes", T::kSet);
    Inspectable();
    AlsoChanges(0x4);
    Bound("TextSidebar", Setting::kTextSidebar, T::kBoolean);
    Stored("NoSpelling", T::kBoolean);
    Inspectable();
    AlsoChanges(0x4);
    Bound("SmartQuotes", Setting::kSmartQuotes, T::kBoolean);
    Inspectable();
    AlsoChanges(0x4);
}

void InitialAttributesForVeska::Sorting() {
    Group("Sorting");
    // The type differs from name to name, so it travels with the name in the list; the inspector
    // mark is the same for all four.
    for (auto [name, type] : Plain{{"Sort", T::kString},
                                   {"SortBackward", T::kBoolean},
                                   {"SortAlso", T::kString},
                                   {"SortBackwardAlso", T::kBoolean}}) {
        Stored(name, type);
        Inspectable();
    }
    // Both transforms start from the same word, so the main and the second sort treat case alike
    // until a note says otherwise.
    for (char const* name : {"SortTransform", "SortAlsoTransform"}) {
        Stored(name, T::kString);
        DefaultToUntypedText("case-sensitive");
        Inspectable();
    }
}

void InitialAttributesForVeska::HTML() {
    Group("HTML");
    // Markup texts the export wraps around parts of a note.
    auto markup = [this](std::initializer_list<std::pair<char const*, char const*>> names) {
        // Each text becomes a default through the untyped reader. After a call the last name in
        // the list is current, so a modifier following it would mark that name only.
        for (auto [name, text] : names) {
            Stored(name, T::kString);
            DefaultToUntypedText(text);
        }
    };
    Stored("IsTemplate", T::kBoolean);
    Stored("HTMLExportTemplate", T::kString);
    Inspectable();
    AlsoChanges(0x4);
    Stored("HTMLFileNameMaxLength", T::kNumber);
    DefaultToInt(24);
    Stored("HTMLFileNameLowerCase", T::kBoolean);
    Stored("HTMLEntities", T::kBoolean);
    DefaultToTrue();
    Bound("HTMLExportExtension", Setting::kHTMLExportExtension, T::kString);
    Stored("HTMLExportFileName", T::kString);
    // The path is computed and cannot be edited, while the file name it stands next to is a stored
    // text.
    Computed<ExportPathAttribute>("HTMLExportPath", T::kString);
    markup({{"HTMLExportFileNameSpacer", "_"}});
    Stored("HTMLDontExport", T::kBoolean);
    // These two are on by default, whereas HTMLDontExport above gets no default at all.
    for (char const* name : {"HTMLExportChildren", "HTMLMarkupText"}) {
        Stored(name, T::kBoolean);
        DefaultToTrue();
    }
    Stored("HTMLQuoteHTML", T::kBoolean);
    // Start and end texts belong together: a changed opening tag needs its closing tag changed as
    // well. The image start is an unclosed "<img", completed by the ">" of HTMLImageEnd. The five
    // cloud starts grow in font size from 0.75em to 2.8em and share the same end tag.
    markup({{"HTMLFirstParagraphStart", "<p>"},
            {"HTMLParagraphStart", "<p>"},
            {"HTMLFirstParagraphEnd", "</p>"},
            {"HTMLParagraphEnd", "</p>"},
            {"HTMLIndentedParagraphStart", "<blockquote>"},
            {"HTMLIndentedParagraphEnd", "</blockquote>"},
            {"HTMLListStart", "<ul>"},
            {"HTMLListEnd", "</ul>"},
            {"HTMLOrderedListStart", "<ol>"},
            {"HTMLOrderedListEnd", "</ol>"},
            {"HTMLListItemStart", "<li>"},
            {"HTMLListItemEnd", "</li>"},
            {"HTMLExportBefore", ""},
            {"HTMLExportAfter", ""},
            {"HTMLItalicStart", "<i>"},
            {"HTMLItalicEnd", "</i>"},
            {"HTMLBoldStart", "<b>"},
            {"HTMLBoldEnd", "</b>"},
            {"HTMLUnderlineStart", "<u>"},
            {"HTMLUnderlineEnd", "</u>"},
            {"HTMLStrikeStart", "<strike>"},
            {"HTMLStrikeEnd", "</strike>"},
            {"HTMLExportCommand", ""},
            {"HTMLImageStart", "<img"},
            {"HTMLImageEnd", ">"},
            {"HTMLCloud1Start", "<span style=\"font-size: 0.75em\" >"},
            {"HTMLCloud2Start", "<span style=\"font-size: 1em\" >"},
            {"HTMLCloud3Start", "<span style=\"font-size: 1.4em\" >"},
            {"HTMLCloud4Start", "<span style=\"font-size: 2em\" >"},
            {"HTMLCloud5Start", "<span style=\"font-size: 2.8em\" >"},
            {"HTMLCloud1End", "</span>"},
            {"HTMLCloud2End", "</span>"},
            {"HTMLCloud3End", "</span>"},
            {"HTMLCloud4End", "</span>"},
            {"HTMLCloud5End", "</span>"}});
    Stored("HTMLOverwriteImages", T::kBoolean);
}

void InitialAttributesForVeska::Events() {
    Group("Events");
    // Both dates ask for change bit 0x1; DueDate, made after the loop, does not.
    for (char const* name : {"StartDate", "EndDate"}) {
        Stored(name, T::kDate);
        Changes(0x1);
    }
    Stored("DueDate", T::kDate);
    Stored("TimelineBand", T::kNumber);
    // The band is the one attribute here that is not inherited, so each note has to be placed in
    // its band by itself.
    CannotInherit();
    Changes(0x1);
    Stored("TimelineBandLabelColor", T::kColor);
    DefaultToText("black");
    Changes(0x1);
    Stored("TimelineBandLabelOpacity", T::kNumber);
    DefaultToInt(25);
    Changes(0x1);
    Stored("TimelineBandLabels", T::kList);
    Changes(0x1);
    Stored("TimelineMarker", T::kBoolean);
    Stored("TimelineStart", T::kDate);
    Stored("TimelineEnd", T::kDate);
    Stored("TimelineColor", T::kColor);
    // With "warm gray" in the table and no longer name matching, "lighter" divides the saturation
    // by 3 and moves a value of 40 up to 80.
    DefaultToText("lighter warm gray");
    Stored("TimelineScaleColor", T::kColor);
    // "cool" is not a modifier, only "cooler" is. Without an entry of this full name the text
    // would give the plain colour of "gray".
    DefaultToText("cool gray");
    // The second scale colour is computed and not stored, so it has no default here; only the
    // change bits are added.
    Computed<TimelineScaleColor2Attribute>("TimelineScaleColor2");
    Changes(0x1);
    Stored("TimelineGridColor", T::kColor);
    // The guide colour is turned into text once, while the registry is built, and that text
    // becomes the default.
    DefaultToText(PColor::GuideColor().AsString());
    for (char const* name : {"TimelineAliases", "TimelineDescendants"}) {
        Stored(name, T::kBoolean);
        DefaultToTrue();
    }
    Stored("TimelineStartAttribute", T::kString);
    // The default is the name of another attribute, StartDate, defined at the top of this method;
    // renaming that one means changing this text too. TimelineEndAttribute depends on EndDate in
    // the same way.
    DefaultToUntypedText("StartDate");
    Stored("TimelineEndAttribute", T::kString);
    DefaultToUntypedText("EndDate");
}

void InitialAttributesForVeska::People() {
    Group("People");
    // Apart from the two coordinates these are texts, so a telephone number or postal code such as
    // "01234" keeps its leading zero.
    for (auto [name, type] : Plain{{"FullName", T::kString},
                                   {"Email", T::kString},
                                   {"Organization", T::kString},
                                   {"Telephone", T::kString},
                                   {"Address", T::kString},
                                   {"City", T::kString},
                                   {"State", T::kString},
                                   {"PostalCode", T::kString},
                                   {"District", T::kString},
                                   {"Country", T::kString},
                                   {"AIM", T::kString},
                                   {"Twitter", T::kString},
                                   {"Latitude", T::kNumber},
                                   {"Longitude", T::kNumber},
                                   {"FormattedAddress", T::kString}})
        Stored(name, type);
    // This goes into "Internal", made at the start of the build, and not into "People". That
    // category is hidden, but the attribute itself carries no such mark.
    BasicAttribute("GeocodedAddress", "Internal", true, T::kString);
}

void InitialAttributesForVeska::References() {
    Group("References");
    // Years, volumes and pages are texts, so entries like "12-15" can be kept as written. Authors
    // is a set, while Author2 to Author4 hold one text each.
    for (auto [name, type] : Plain{{"Tags", T::kSet},
                                   {"RefType", T::kString},
                                   {"RefFormat", T::kString},
                                   {"Authors", T::kSet},
                                   {"Author2", T::kString},
                                   {"Author3", T::kString},
                                   {"Author4", T::kString},
                                   {"ReferenceTitle", T::kString},
                                   {"ArticleTitle", T::kString},
                                   {"BookTitle", T::kString},
                                   {"Publisher", T::kString},
                                   {"PublicationYear", T::kString},
                                   {"PublicationCity", T::kString},
                                   {"RefKeywords", T::kSet},
                                   {"CallNumber", T::kString},
                                   {"Edition", T::kString},
                                   {"Volume", T::kString},
                                   {"AccessDate", T::kString},
                                   {"ISBN", T::kString},
                                   {"DOI", T::kString},
                                   {"Journal", T::kString},
                                   {"Issue", T::kString},
                                   {"Pages", T::kString},
                                   {"ReferenceURL", T::kURL},
                                   {"ReferenceRIS", T::kString},
                                   {"UUID", T::kString}})
        Stored(name, type);
}

void InitialAttributesForVeska::Sandbox() {
    Group("Sandbox");
    // One attribute for each of eight different types, without defaults or marks.
    for (auto [name, type] : Plain{{"MyString", T::kString},
                                   {"MyNumber", T::kNumber},
                                   {"MyDate", T::kDate},
                                   {"MySet", T::kSet},
                                   {"MyList", T::kList},
                                   {"MyColor", T::kColor},
                                   {"MyBoolean", T::kBoolean},
                                   {"MyInterval", T::kInterval}})
        Stored(name, type);
}

void InitialAttributesForVeska::Scrivener() {
    Group("Scrivener");
    // The identifiers of label and status are numbers and their names are separate texts, so both
    // sides are kept.
    for (auto [name, type] : Plain{{"ScrivenerID", T::kString},
                                   {"ScrivenerType", T::kString},
                                   {"ScrivenerLabelID", T::kNumber},
                                   {"ScrivenerLabel", T::kString},
                                   {"ScrivenerStatusID", T::kNumber},
                                   {"ScrivenerStatus", T::kString},
                                   {"ScrivenerKeywords", T::kSet},
                                   {"ScrivenerNote", T::kString}})
        Stored(name, type);
    // Kept for projects written back, but of no use in menus.
    for (auto [name, type] : Plain{{"ScrivenerPageBreakBefore", T::kBoolean},
                                   {"ScrivenerIncludeInCompile", T::kBoolean},
                                   {"ScrivenerCompileAsIs", T::kBoolean},
                                   {"ScrivenerFileExtension", T::kString},
                                   {"ScrivenerShowSynopsisImage", T::kBoolean},
                                   {"ScrivenerIndexCardFileExension", T::kString},
                                   {"ScrivenerIgnoresTitlePrefixAndSuffix", T::kBoolean},
                                   {"ScrivenerIconFileName", T::kString},
                                   {"ScrivenerPreferredExternalApplication", T::kString},
                                   {"ScrivenerFreeformFlag", T::kBoolean},
                                   {"ScrivenerTemplateFolder", T::kBoolean},
                                   {"ScrivenerNoteRTF", T::kString}}) {
        // Hidden one at a time, because the "Scrivener" category and the attributes in the loop
        // above remain visible.
        Stored(name, type);
        Invisible();
    }
}

void InitialAttributesForVeska::Simplenote() {
    Group("Simplenote");
    // Key, time, version and sync state are ordinary editable attributes: Stored is used here, not
    // ReadOnly.
    for (auto [name, type] : Plain{{"SimplenoteKey", T::kString},
                                   {"SimplenoteModified", T::kDate},
                                   {"SimplenoteVersion", T::kNumber},
                                   {"SimplenoteSync", T::kNumber},
                                   {"SimplenoteTags", T::kSet}})
        Stored(name, type);
}

void InitialAttributesForVeska::Weftwander() {
    Group("Weftwander");
    // Four of these are actions and share that type with Rule and Edict in General. Visits gets no
    // default, so any starting number is not set here.
    for (auto [name, type] : Plain{{"ChosenWord", T::kString},
                                   {"BeforeVisit", T::kAction},
                                   {"OnVisit", T::kAction},
                                   {"Visits", T::kNumber},
                                   {"ResetAction", T::kAction},
                                   {"Deck", T::kSet},
                                   {"Requirements", T::kAction}})
        Stored(name, type);
}

void InitialAttributesForVeska::Weblog() {
    Group("Weblog");
    Stored("WeblogPostID", T::kString);
    // Numbers and not booleans, with 1 as the default for both.
    for (char const* name : {"mt_allow_comments", "mt_allow_pings"}) {
        Stored(name, T::kNumber);
        DefaultToInt(1);
    }
    for (char const* name : {"mt_convert_breaks", "mt_keywords"}) Stored(name, T::kString);
}

void InitialAttributesForVeska::Grid() {
    Group("Grid");
    for (char const* name : {"GridRows", "GridColumns"}) {
        Stored(name, T::kNumber);
        Inspectable();
    }
    Stored("GridColor", T::kColor);
    // The default is a finished colour value, so neither text reader is involved and no table
    // entry is needed for it.
    DefaultTo(Value::ForColor(PColor::White()));
    Inspectable();
    Stored("GridLabels", T::kList);
    Inspectable();
    Stored("GridOpacity", T::kNumber);
    DefaultTo(Value::ForDouble(75));
    Inspectable();
    Stored("GridLabelFont", T::kFont);
    DefaultToUntypedText("HelveticaNeue");
    Inspectable();
    Stored("GridLabelSize", T::kNumber);
    // Given as a double like GridOpacity, which leaves room for fractional defaults.
    DefaultTo(Value::ForDouble(10));
    Inspectable();
}

}  // namespace weft
