/*
 * Runs commands that change note and document settings, open text windows, ask for templates and
 * apply stamps, and checks both the resulting values and the menu state. WindowRunner replaces the
 * plain runner, so what a command asks of its window ends up in lists the tests can read. SetUp
 * creates the attributes, the map and the runner, and registers the actions last, as they need the
 * runner. Tests select notes in the document, validate or run a command by its selector name, then
 * look at attributes, undo history or the recorded calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controllers/commands/CommandSender.h"
#include "formats/settings/Prefs.h"
#include "model/agents/Stamp.h"
#include "model/agents/StampList.h"
#include "model/attributes/AttributeInfo.h"
#include "model/nodes/Adornment.h"
#include "tests/controllers/commands/CommandsFixture.h"
#include "tests/controllers/commands/RecordingCoordinator.h"
#include "views/framework/ViewState.h"

namespace weft {
namespace {

// Names which template the command asked for.
class RecordingTemplates : public TemplateMaker {
public:
    // The list is borrowed from WindowRunner, because a new maker is created for each request and
    // the record has to outlast it.
    explicit RecordingTemplates(std::vector<std::string>* made) : made_(made) {}
    Node* ForPage() override { return Made("page"); }
    Node* ForOPML() override { return Made("opml"); }
    Node* ForScrivener() override { return Made("scrivener"); }
    Node* ImportTemplate(std::string const& name) override { return Made("import " + name); }

private:
    // Null is returned in place of a template, so the tests can tell which one was requested, but
    // the command gets no node to work with.
    Node* Made(std::string const& what) {
        made_->push_back(what);
        return nullptr;
    }
    std::vector<std::string>* made_;
};

// Keeps the calls in one list, so that updates can be checked against show and hide for order. An
// update is written as label and value: "Mark 1" is label Mark with value 1.
class RecordingProgress : public StampProgress {
public:
    void SetMax(int max) override { calls.push_back("max " + std::to_string(max)); }
    void Update(std::string const& label, int value) override {
        calls.push_back(label + " " + std::to_string(value));
    }
    void Show() override { calls.push_back("show"); }
    void Hide() override { calls.push_back("hide"); }
    std::vector<std::string> calls;
};

// A runner in a window that keeps the text windows it opened and the news it was told.
class WindowRunner : public test::MapRunner {
public:
    using MapRunner::MapRunner;
    MapCoordinator* coordinator() const override { return &window; }
    void smartQuotesHaveChanged() override { ++smartQuotesChanged; }
    // Returns a point 20 further right and down. A caller that passes each result on to the next
    // call opens its windows at 0, 20, 40 and so on.
    SPoint openTextWindow(Node* note, SPoint const& cascadeFrom) override {
        textWindows.push_back({note, cascadeFrom});
        return SPoint(cascadeFrom.x + 20, cascadeFrom.y + 20);
    }
    std::unique_ptr<TemplateMaker> builtInTemplates() const override {
        return std::make_unique<RecordingTemplates>(&templates);
    }

    // Mutable because the const coordinator() hands it out as a non-const pointer. The templates
    // list is mutable for a similar reason: a const method passes its address to a maker that
    // appends to it.
    mutable test::RecordingCoordinator window;
    int smartQuotesChanged = 0;
    std::vector<std::pair<Node*, SPoint>> textWindows;
    mutable std::vector<std::string> templates;
};

class SettingCommands : public test::CommandsTest {
protected:
    void SetUp() override {
        Props* props = document->AttributeStorage();
        for (char const* name : {"NameStrike", "SmartQuotes", "HideKeyAttributes"})
            props->CreateBasicAttribute(name, "General", true, AttributeType::kBoolean);
        props->CreateBasicAttribute("KeyAttributes", "General", true, AttributeType::kString);
        MakeMap();
        auto windowRunner = std::make_unique<WindowRunner>(map.get());
        // Keeps the derived type within reach, since runner takes over ownership in the next step
        // and the tests need the recorded fields.
        window = windowRunner.get();
        runner = std::move(windowRunner);
        actions.registerActions(runner.get());
    }

    void Select(std::vector<Node*> const& notes) {
        document->Selection()->ClearSelection();
        for (Node* note : notes) NodeSelection(note).Select(true);
    }
    std::vector<Node*> Notes(int count) {
        std::vector<Node*> notes;
        for (int i = 0; i < count; ++i)
            notes.push_back(Node::Create("N" + std::to_string(i), document->Root()));
        return notes;
    }
    // Validates against a fresh item, so title and check mark come from this call alone. The
    // enabled state is the method's return value, not part of the item, and is passed out
    // separately; callers that don't need it leave the pointer null.
    MenuItem Validated(char const* selector, bool* enabled = nullptr) {
        MenuItem item;
        bool const on = actions.actionFor(Selector::Named(selector))->validateMenuItem(item);
        if (enabled != nullptr) *enabled = on;
        return item;
    }

    WindowRunner* window = nullptr;
};

TEST_F(SettingCommands, EditNameStartsEditingTheSelectedNotesItem) {
    Node* note = Node::Create("Note", document->Root());
    MapItemController& item = Item(note, SRect(0, 0, 100, 40));
    EXPECT_FALSE(Enabled("editName:"));
    // Apart from the menu state, running the command with nothing selected must also leave the
    // name alone.
    Run("editName:");
    EXPECT_FALSE(Field(item.name()).editing);
    Select({note});
    ASSERT_TRUE(Enabled("editName:"));
    Run("editName:");
    EXPECT_TRUE(Field(item.name()).editing);
}

TEST_F(SettingCommands, StrikeThroughUnstrikesAMixedSelectionAndOneUndoRestoresIt) {
    Node* struck = Node::Create("Struck", document->Root());
    Node* plain = Node::Create("Plain", document->Root());
    struck->SetBoolean("NameStrike", true);
    Select({struck, plain});
    ASSERT_TRUE(Enabled("strikeThrough:"));
    // One struck note among the selected is enough for the command to clear the attribute on them
    // all, rather than flip each note.
    Run("strikeThrough:");
    EXPECT_FALSE(struck->GetBoolean("NameStrike"));
    EXPECT_FALSE(plain->GetBoolean("NameStrike"));
    EXPECT_EQ(runner->undo->UndoActionName(), "Strike Through");
    runner->undo->Undo();
    EXPECT_TRUE(struck->GetBoolean("NameStrike"));
    EXPECT_FALSE(plain->GetBoolean("NameStrike"));
    // Redo leaves both notes unstruck. From there the command strikes both, which shows the other
    // half of the rule.
    runner->undo->Redo();
    Run("strikeThrough:");
    EXPECT_TRUE(struck->GetBoolean("NameStrike"));
    EXPECT_TRUE(plain->GetBoolean("NameStrike"));
}

TEST_F(SettingCommands, SmartQuotesShowsTheFirstNotesValueButActsOnlyOnOne) {
    Node* quoted = Node::Create("Quoted", document->Root());
    Node* other = Node::Create("Other", document->Root());
    quoted->SetBoolean("SmartQuotes", true);
    Select({quoted, other});
    // Starts as the opposite of the expected result, so a false below must have come from the
    // validation.
    bool enabled = true;
    EXPECT_TRUE(Validated("smartQuotes:", &enabled).checked);
    EXPECT_FALSE(enabled);

    Select({quoted});
    Validated("smartQuotes:", &enabled);
    ASSERT_TRUE(enabled);
    Run("smartQuotes:");
    EXPECT_FALSE(quoted->GetBoolean("SmartQuotes"));
    EXPECT_EQ(window->smartQuotesChanged, 1);
}

TEST_F(SettingCommands, HideKeyAttributesNamesTheNextStateAndToggles) {
    Node* note = Node::Create("Note", document->Root());
    struct Case {
        // Without key attributes the item is disabled whatever the hidden flag says. Otherwise the
        // title names what the command would do next: hidden attributes give "Show", visible ones
        // "Hide".
        char const* keys;
        bool hidden;
        char const* title;
        bool enabled;
    } const cases[] = {{"", false, "No Key Attributes", false},
                       {"Color", true, "Show Key Attributes", true},
                       {"Color", false, "Hide Key Attributes", true}};
    Select({note});
    for (Case const& c : cases) {
        note->Set("KeyAttributes", std::string(c.keys));
        note->SetBoolean("HideKeyAttributes", c.hidden);
        bool enabled = false;
        MenuItem const item = Validated("hideKeyAttributes:", &enabled);
        EXPECT_EQ(item.title, c.title);
        EXPECT_EQ(enabled, c.enabled) << c.title;
        EXPECT_FALSE(item.checked && !c.enabled) << c.title;
    }
    // Depends on the last case above, which leaves the note with a key attribute that is not
    // hidden, so the toggle turns hiding on.
    Run("hideKeyAttributes:");
    EXPECT_TRUE(note->GetBoolean("HideKeyAttributes"));

    document->Selection()->ClearSelection();
    // Without a selection the validation returns false and leaves the title as it was, which a
    // preset title makes visible.
    MenuItem untouched;
    untouched.title = "Before";
    EXPECT_FALSE(actions.actionFor(Selector::Named("hideKeyAttributes:"))->validateMenuItem(untouched));
    EXPECT_EQ(untouched.title, "Before");
}

TEST_F(SettingCommands, TextWindowsOpenForAtMostNineNotesAdornmentsAsideAndCascade) {
    std::vector<Node*> notes = Notes(9);
    // Nine notes are the limit, and the adornment does not count towards it, so ten windows open.
    // The one at index 2 is asked for at (40, 40).
    notes.push_back(Adornment::Create(document->Root(), nullptr, 0, 0, false));
    Select(notes);
    ASSERT_TRUE(Enabled("textWindow:"));
    Run("textWindow:");
    ASSERT_EQ(window->textWindows.size(), 10u);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(window->textWindows[i].first, notes[i]);
        EXPECT_EQ(window->textWindows[i].second, SPoint(20.0 * i, 20.0 * i));
    }

    notes.push_back(Node::Create("Tenth", document->Root()));
    Select(notes);
    EXPECT_FALSE(Enabled("textWindow:"));
    // Index 9 is the adornment, since nine notes were added before it. An adornment alone does not
    // enable the command.
    Select({notes[9]});
    EXPECT_FALSE(Enabled("textWindow:"));
}

TEST_F(SettingCommands, ColumnCommandsBelongToOutlinesAndGuidesToMaps) {
    // useGuides: is disabled unless the document has changeable preferences, so the map column of
    // the table needs them installed first.
    document->SetChangeablePreferences(std::make_shared<Prefs>(document.get(), nullptr));
    struct Case {
        char const* selector;
        bool inMap;
        bool inOutline;
    } const cases[] = {{"useColumns:", false, true},
                       {"nextColumn:", false, true},
                       {"previousColumn:", false, true},
                       {"useGuides:", true, false}};
    for (Case const& c : cases) EXPECT_EQ(Enabled(c.selector), c.inMap) << c.selector;
    map->beOutline();
    for (Case const& c : cases) EXPECT_EQ(Enabled(c.selector), c.inOutline) << c.selector;
    Run("useColumns:");
    EXPECT_EQ(log.back(), "commands.toggleUseColumns");

    map->beMap();
    // The starting value is read rather than assumed, so the test holds whichever way the
    // preference begins.
    bool const guides = Validated("useGuides:").checked;
    Run("useGuides:");
    EXPECT_EQ(Validated("useGuides:").checked, !guides);
    EXPECT_EQ(Prefs::Of(document.get())->GetBoolean("UsingGuides"), !guides);
}

TEST_F(SettingCommands, UseGuidesIsOffWithoutChangeableSettings) {
    EXPECT_FALSE(Enabled("useGuides:"));
    // Nothing is checked after this run: the test asks that the command return normally when there
    // are no settings to change.
    Run("useGuides:");
}

TEST_F(SettingCommands, TemplatesFollowTheItemTitleAndFindHidesTheBarWithoutAResponder) {
    // The first three titles each have a template method of their own. Any other title, such as
    // "Letter", is passed on as the name of a template to import.
    for (char const* title : {"HTML", "OPML", "Scrivener", "Letter"}) {
        CommandSender sender{title};
        Run("builtInTemplate:", &sender);
    }
    EXPECT_EQ(window->templates, (std::vector<std::string>{"page", "opml", "scrivener", "import Letter"}));
    Run("performFindPanelAction:");
    EXPECT_EQ(window->window.calls, std::vector<std::string>{"find"});
}

TEST_F(SettingCommands, AStampNamedByTheItemTitleRunsOverTheSelectionOnTheWindowsProgressBar) {
    StampList stamps;
    stamps.Add(Stamp("Mark", "$Color=\"red\""));
    AttributeInfo(document.get()).SetStamps(stamps);
    RecordingProgress progress;
    window->window.progress = &progress;
    std::vector<Node*> const notes = Notes(2);
    EXPECT_FALSE(Enabled("applyStamp:"));
    Select(notes);
    ASSERT_TRUE(Enabled("applyStamp:"));
    CommandSender sender{"Mark"};
    Run("applyStamp:", &sender);
    // The bar gets its maximum and a starting value before it is shown, so it appears already set
    // up. The value then rises by one per note, reaching 2 for two notes, and the bar is hidden
    // last.
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"max 2", "Mark 0", "show", "Mark 1", "Mark 2", "hide"}));
    EXPECT_FALSE(runner->undo->CanUndo());
}

}  // namespace
}  // namespace weft
