/*
 * Sets up a document with its keyring, preferences and services so that it can synchronise with a
 * fake note service, and offers helpers to build synced notes and run the importer. A test adds
 * notes to the service and to the document, calls Run and then compares both sides.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "exchange/web/SimplenoteImporter.h"
#include "formats/document/Veska.h"
#include "model/document/DocumentServices.h"
#include "model/nodes/Node.h"
#include "model/reading/HTPath.h"
#include "tests/exchange/web/FakeNoteService.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/support/TestSupport.h"

namespace weft::test {

// A document of the XML kind that synchronises with a fake note service under its account.
class SimplenoteTest : public ::testing::Test {
protected:
    using Note = FakeNoteService::Note;

    SimplenoteTest() {
        // The services are installed before the document is made and withdrawn after it is gone,
        // so the document has them for its whole life.
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        Prefs& prefs = document->GetPrefs();
        prefs.SetBoolean("CheckSimplenote", true);
        prefs.SetString("SimplenoteEmail", service.email);
        prefs.SetPassword("SimplenotePassword", service.password);
    }
    ~SimplenoteTest() override {
        // Destroyed here by hand, because members are otherwise destroyed after this body, when
        // the services would already be gone.
        document.reset();
        DocumentServices::Install(nullptr);
    }

    // Gives null while there is no container; unlike MakeContainer it does not create one.
    Node* Container() { return HTPath::Get(document->Root(), SimplenoteImporter::kContainer); }
    Node* MakeContainer() { return HTPath(SimplenoteImporter::kContainer).Create(document->Root()); }

    // A note of the container synced at the given syncnum, recorded at 'recorded' and last
    // changed 'changed' seconds later.
    Node* Synced(std::string const& name, std::string const& key, int sync, double changed = 0,
                 STime recorded = STime::FromUnixEpoch(1700000000)) {
        Node* parent = Container() != nullptr ? Container() : MakeContainer();
        Node* note = Node::Create(name, parent, parent->YoungestSon(), 0, 0);
        note->Set("SimplenoteKey", key);
        note->SetLong("SimplenoteSync", sync);
        note->SetTime("SimplenoteModified", recorded);
        // Set last, so it overwrites whatever the writes above did to the date. With changed at 10
        // the note reads 1700000010 against a recorded 1700000000 and counts as edited; with no
        // recorded time it is changed now.
        note->SetTime("Modified", recorded.IsNever() ? STime::Now() : recorded.AddSeconds(changed));
        return note;
    }

    static Node* Child(Node const* parent, std::string const& name) {
        for (Node* child = parent->Son(); child != nullptr; child = child->Brother())
            if (child->Name() == name) return child;
        return nullptr;
    }

    // One whole run of a new engine, its changes applied on the main thread.
    std::shared_ptr<SimplenoteImporter> Run() {
        auto engine = std::make_shared<SimplenoteImporter>(document.get());
        EXPECT_TRUE(engine->Authorize());
        engine->Container();
        engine->GetIndex();
        for (int i = 0; i < engine->GetCount(); ++i) engine->Synchronize(i);
        // Synchronize leaves changes waiting for the main loop, so the loop is run until none are
        // pending. After ten seconds without that, the check fails.
        EXPECT_TRUE(
            PumpMainLoopUntil([&] { return engine->PendingChanges() == 0; }, std::chrono::seconds(10)));
        return engine;
    }

    // Comes before the document, so the constructor can read its account and it outlives the
    // document.
    FakeNoteService service;
    std::unique_ptr<Veska> document;
};

}  // namespace weft::test
