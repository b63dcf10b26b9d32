/*
 * Sets the stage for tests of actions: a document with a widened set of attributes, settings held
 * in maps, an undo manager and an installed maker of moves. The constructor installs the services
 * first and then makes the document, so that the document can get its attributes from
 * ActionsConstructionHelp. The destructor lets the main loop run, drops the undo manager and the
 * document, and only then uninstalls what the constructor installed.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actions/bundles/BundleMoveMaker.h"
#include "model/attributes/Props.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeSelection.h"
#include "platform/MainQueue.h"
#include "platform/UndoManager.h"
#include "tests/model/nodes/NodesFixture.h"
#include "tests/support/TestSupport.h"

namespace weft::test {

// The note attributes plus those the edits read and write.
class ActionsConstructionHelp : public TestConstructionHelp {
public:
    void InitializeProperties(Props& props) override {
        TestConstructionHelp::InitializeProperties(props);
        using T = AttributeType;
        // These share a category and a flag and differ only in name and type. An attribute that a
        // tested action newly depends on can be added as one more pair.
        for (auto [name, type] : std::vector<std::pair<char const*, T::Type>>{{"OnAdd", T::kAction},
                                                                              {"NameFont", T::kString},
                                                                              {"NameBold", T::kBoolean},
                                                                              {"Pattern", T::kString},
                                                                              {"Shape", T::kString},
                                                                              {"NameAlignment", T::kString},
                                                                              {"Border", T::kNumber},
                                                                              {"InteriorScale", T::kNumber},
                                                                              {"StartDate", T::kDate},
                                                                              {"EndDate", T::kDate},
                                                                              {"TimelineBand", T::kNumber}})
            props.CreateBasicAttribute(name, "General", true, type);
        // Created with false where the list above passes true; the attribute tests use ChildCount
        // as their read-only attribute.
        props.CreateBasicAttribute("ChildCount", "General", false, T::kNumber);
        // Hangs directly under the root. The tests expect attributes made by an action to have
        // "User" as their category.
        props.CreateBasicAttribute("User", props.Root(), false, T::kString);
    }
};

class ActionsServices : public DocumentServices {
public:
    // Each call gives a fresh helper. The document passed in is ignored, since the attributes are
    // the same for any document.
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override {
        return std::make_shared<ActionsConstructionHelp>();
    }
};

// A document with the attributes above, settings held in maps, a window's undo manager, and
// drops made undoable.
class ActionsTest : public ::testing::Test {
protected:
    ActionsTest() {
        // Install is static, so its effect is not tied to this object; the destructor has to put
        // null back or the next test would start with these services.
        DocumentServices::Install(std::make_shared<ActionsServices>());
        MoveActionMaker::Install(std::make_shared<BundleMoveMaker>());
        document = std::make_unique<Hypertext>();
        // The settings exist by now, because member initialisers run before the constructor's
        // body.
        document->SetPreferences(settings);
    }
    ~ActionsTest() override {
        // Lets a group opened by a registration close while the manager is still here.
        bool reached = false;
        platform::RunOnMain([&] { reached = true; });
        // The wait ends after 30 seconds at the latest, so a main loop that never gets to the
        // block cannot hang the test run.
        PumpMainLoopUntil([&] { return reached; }, std::chrono::seconds(30));
        // Steps are arbitrary closures that may refer to notes, so the history goes before the
        // document.
        undo.reset();
        document.reset();
        MoveActionMaker::Install(nullptr);
        DocumentServices::Install(nullptr);
    }

    Node* Root() const { return document->Root(); }
    // Without a parent the note goes under the root. Handing over the present youngest son places
    // the new note after it, so siblings stand in the order they were made. The size of 4 by 2 is
    // what the resize test expects to get back on undo.
    Node* Make(std::string const& name, Node* parent = nullptr, double x = 0, double y = 0) {
        Node* into = parent != nullptr ? parent : Root();
        Node* note = Node::Create(name, into, into->YoungestSon(), x, y);
        note->SetDouble("Width", 4);
        note->SetDouble("Height", 2);
        return note;
    }
    // The names of the children in sibling order.
    static std::vector<std::string> Children(Node const* parent) {
        std::vector<std::string> names;
        // Follows the sibling chain from the first child; a note without children gives an empty
        // list.
        for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
            names.push_back(child->Name());
        return names;
    }
    NodeVector Selected() const { return NodeSelection(Root()).GetSelectedCells(); }

    std::shared_ptr<MapSettings> settings = std::make_shared<MapSettings>();
    std::unique_ptr<Hypertext> document;
    // Has to be owned by a shared_ptr: the manager takes weak and shared pointers to itself when
    // steps are registered and replayed.
    std::shared_ptr<platform::UndoManager> undo = platform::UndoManager::Make();
};

}  // namespace weft::test
