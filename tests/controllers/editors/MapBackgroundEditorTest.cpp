/*
 * Checks how the map background editor turns the state of its controls into attributes on the
 * fixture's container node. Tests of a control set it through controls(), call the matching change
 * method by hand, then look at the attribute, the undo action or the number of callback calls. The
 * constructor ties the editor to the container, the undo and the callback before a test body runs,
 * so a test that writes an attribute directly calls update() before it looks at the controls. The
 * commands useAsDefault() and resetToDefault() are expected to leave nothing to undo.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "actions/attributes/OwnValue.h"
#include "controllers/editors/KlxMapBackgroundEditor.h"
#include "foundation/files/SFile.h"
#include "foundation/menus/PopupButton.h"
#include "model/nodes/NodeFacade.h"
#include "tests/controllers/editors/EditorsFixture.h"

namespace weft {
namespace {

using Sender = KlxMapBackgroundEditor::Sender;

class MapBackgroundEditor : public test::EditorsTest {
protected:
    MapBackgroundEditor() {
        // A call with focus adds 1 and one without adds 100, so a small total also proves which
        // kind came: 6 means six calls with focus, while five with and one without would give 105.
        editor.forIn(container, undo, [this](bool focus) { backdropUpdates += focus ? 1 : 100; });
    }

    // Tells a value held by the container itself from one it merely shows; Value() cannot, since a
    // node without its own value reads the document's.
    bool Own(std::string const& name) const { return HasOwnValue(container, name); }
    std::string Value(std::string const& name) const { return NodeFacade(container).GetString(name); }

    // Stays above controls, which binds to a reference taken from it: members are initialised in
    // the order of their declaration.
    KlxMapBackgroundEditor editor{popover};
    KlxMapBackgroundEditor::Controls& controls = editor.controls();
    int backdropUpdates = 0;
};

TEST_F(MapBackgroundEditor, EachPatternTitleStoresItsValue) {
    struct Case {
        char const* title;
        // Whether the container holds the attribute itself afterwards. "plain" stores an empty
        // text of its own and "normal" removes the attribute, though the button shows "plain"
        // after both.
        bool own;
        char const* stored;
        char const* shown;
    };
    // Without its own value the container shows the document's pattern, plain.
    for (Case const& c :
         {Case{"lines", true, "lines", "lines"}, Case{"normal", false, "", "plain"},
          Case{"plain", true, "", "plain"}, Case{"radial gradient", true, "radial", "radial gradient"},
          Case{"cylinder gradient", true, "cylinder", "cylinder gradient"},
          Case{"pie", true, "pie", "pie"}}) {
        SCOPED_TRACE(c.title);
        // All cases run on the same container, so "normal" also has to drop the "lines" stored by
        // the case before it.
        controls.patternButton->SelectItem(std::string(c.title));
        editor.changePattern();
        EXPECT_EQ(Own("MapBackgroundPattern"), c.own);
        if (c.own) {
            EXPECT_EQ(Value("MapBackgroundPattern"), c.stored);
        }
        // The button is read again after the change because the title shown can differ from the
        // one chosen: "normal" turns into "plain".
        EXPECT_EQ(controls.patternButton->SelectedTitle(), c.shown);
    }
    EXPECT_EQ(backdropUpdates, 6);
    EXPECT_EQ(undo->UndoActionName(), "Set Map Background Pattern");
}

TEST_F(MapBackgroundEditor, APatternOutsideTheTableSelectsItsOwnTitleOrNothing) {
    ASSERT_EQ(controls.patternButton->GetMenu().Count(), 15);
    EXPECT_TRUE(controls.patternButton->GetMenu().Item(1)->separator);
    EXPECT_TRUE(controls.patternButton->GetMenu().Item(8)->separator);
    NodeFacade(container).Set("MapBackgroundPattern", "bargraph");
    editor.update();
    // The index counts separators as well, among them those at 1 and 8.
    EXPECT_EQ(controls.patternButton->SelectedIndex(), 12);
    NodeFacade(container).Set("MapBackgroundPattern", "stripes");
    editor.update();
    // A value that matches no title clears the selection, so the 12 left by the step before must
    // not linger.
    EXPECT_EQ(controls.patternButton->SelectedIndex(), -1);
}

TEST_F(MapBackgroundEditor, PictureChoicesStoreTheEmptyTextRemoveOrName) {
    std::filesystem::path const folder = SFile::UserFillFolder().UnixPath();
    std::filesystem::create_directories(folder);
    // The picture has no content; its title in the menu is the file name without the extension,
    // "stone". It has to exist before update() for the menu to list it.
    std::ofstream(folder / "stone.jpg") << "";
    editor.update();
    auto const& items = controls.fillButton->GetMenu().Items();
    // Stops the test before items[3] is read from a shorter menu.
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(items[0].title, "none");
    EXPECT_EQ(items[1].title, "normal");
    EXPECT_TRUE(items[2].separator);
    EXPECT_EQ(items[3].title, "stone");

    controls.fillButton->SelectItem("stone");
    editor.changeFill();
    EXPECT_EQ(Value("MapBackgroundFill"), "stone");
    controls.fillButton->SelectItem("none");
    editor.changeFill();
    // "none" keeps an empty text on the container, which hides the document's fill, whereas
    // "normal" below removes the attribute and lets that fill show again.
    EXPECT_TRUE(Own("MapBackgroundFill"));
    EXPECT_EQ(Value("MapBackgroundFill"), "");
    controls.fillButton->SelectItem("normal");
    editor.changeFill();
    EXPECT_FALSE(Own("MapBackgroundFill"));
    std::filesystem::remove(folder / "stone.jpg");
}

TEST_F(MapBackgroundEditor, AWellColourIsCustomAndOneUndoRestores) {
    controls.colorWell.colour = PColor::FromRGB(0x20, 0x40, 0x60);
    editor.changeBColor(Sender::kColorWell);
    EXPECT_EQ(Value("MapBackgroundColor"), PColor::FromRGB(0x20, 0x40, 0x60).AsString());
    EXPECT_EQ(controls.colorButton->SelectedTitle(), "custom");
    // A colour from the well is complete in itself, so the modifier pop-up goes back to its first
    // entry.
    EXPECT_EQ(controls.colorModButton->SelectedIndex(), 0);
    EXPECT_EQ(backdropUpdates, 1);

    EXPECT_EQ(undo->UndoActionName(), "Set Background Color");
    undo->Undo();
    // The whole change is one undo step: a single Undo empties the stack and removes the
    // attribute, as the container had no colour of its own before.
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_FALSE(Own("MapBackgroundColor"));
}

TEST_F(MapBackgroundEditor, TheAccentColourComesFromItsOwnPopUps) {
    controls.color2Button->SelectItem("red");
    controls.color2ModButton->SelectItem("lighter");
    // The stored text joins the titles of both pop-ups, modifier first, whichever of them is the
    // sender: "lighter" and "red" give "lighter red".
    editor.changeColor2(Sender::kColor2ModButton);
    EXPECT_EQ(Value("MapBackgroundColor2"), "lighter red");
    EXPECT_FALSE(Own("MapBackgroundColor"));
    EXPECT_EQ(undo->UndoActionName(), "Set Map Background Accent Color");
}

TEST_F(MapBackgroundEditor, ControlsChangeNothingWhileThePopOverIsClosed) {
    // The controls still take new values below, but the editor must not carry them over to the
    // container while this is false.
    popover.shown = false;
    controls.colorWell.colour = PColor::FromRGB(0x20, 0x40, 0x60);
    editor.changeBColor(Sender::kColorWell);
    controls.patternButton->SelectItem("lines");
    editor.changePattern();
    controls.fillOpacitySlider = 0.5;
    editor.changeFillOpacity();
    editor.resetToDefault();
    for (char const* name : {"MapBackgroundColor", "MapBackgroundPattern", "MapBackgroundFillOpacity"})
        EXPECT_FALSE(Own(name)) << name;
    EXPECT_FALSE(undo->CanUndo());
    // Includes resetToDefault(), which calls back once when the popover is open.
    EXPECT_EQ(backdropUpdates, 0);
}

TEST_F(MapBackgroundEditor, TheOpacityIsStoredAsTheSliderGivesIt) {
    controls.fillOpacitySlider = 0.3;
    editor.changeFillOpacity();
    // The value passes through single precision: 0.3f widened to double is about 0.300000012, so
    // an exact comparison with 0.3 would fail.
    EXPECT_EQ(NodeFacade(container).GetDouble("MapBackgroundFillOpacity"), static_cast<double>(0.3f));
    EXPECT_EQ(undo->UndoActionName(), "Set Map Background Fill Opacity");
}

TEST_F(MapBackgroundEditor, UseAsDefaultMakesTheSettingsTheDocumentsWithoutUndo) {
    NodeFacade const own(container);
    own.Set("MapBackgroundColor", "red");
    own.Set("MapBackgroundPattern", "lines");
    own.Set("MapBackgroundFill", "stone");
    own.SetDouble("MapBackgroundFillOpacity", 0.5);
    editor.useAsDefault();

    // A new node has no settings of its own, so what it reads comes from the document. The
    // container could not show this, having been given the same values directly.
    Node* other = Node::Create("other", document->Root());
    document->Root()->AddYoungestSon(other);
    NodeFacade const elsewhere(other);
    EXPECT_EQ(elsewhere.GetColor("MapBackgroundColor").AsString(),
              document->TranslateColor("red").AsString());
    EXPECT_EQ(elsewhere.GetString("MapBackgroundPattern"), "lines");
    EXPECT_EQ(elsewhere.GetString("MapBackgroundFill"), "stone");
    EXPECT_EQ(elsewhere.GetDouble("MapBackgroundFillOpacity"), 0.5);
    // The attributes above were set on the node without the undo, so an entry here could only come
    // from useAsDefault().
    EXPECT_FALSE(undo->CanUndo());
    EXPECT_EQ(backdropUpdates, 0);
}

TEST_F(MapBackgroundEditor, ResetToDefaultDropsTheOwnSettingsWithoutUndo) {
    NodeFacade const own(container);
    own.Set("MapBackgroundColor", "red");
    own.Set("MapBackgroundPattern", "lines");
    own.SetDouble("MapBackgroundFillOpacity", 0.5);
    editor.resetToDefault();
    for (char const* name : {"MapBackgroundColor", "MapBackgroundPattern", "MapBackgroundFillOpacity"})
        EXPECT_FALSE(Own(name)) << name;
    EXPECT_FALSE(undo->CanUndo());
    // One callback covers the whole reset, not one for each attribute dropped.
    EXPECT_EQ(backdropUpdates, 1);
    // The slider follows the reset too: it leaves the container's 0.5 for the 0.1 that applies
    // without an own value.
    EXPECT_EQ(controls.fillOpacitySlider, 0.1);
}

}  // namespace
}  // namespace weft
