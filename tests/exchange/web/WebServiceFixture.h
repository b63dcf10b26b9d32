#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "exchange/web/KlxInternet.h"
#include "formats/document/Veska.h"
#include "formats/settings/Prefs.h"
#include "model/document/DocumentServices.h"
#include "model/errors/KlxErrorList.h"
#include "model/nodes/Node.h"
#include "platform/OperationQueue.h"
#include "tests/formats/keyring/FakeKeyring.h"
#include "tests/model/web/LoopbackServer.h"
#include "tests/support/TestSupport.h"

namespace weft::test {

// A document of the XML kind with every built-in attribute and an error list, and a note in
// it; loopback http is allowed and the machine's web-service settings are put back afterwards.
class WebServiceTest : public ::testing::Test {
protected:
    WebServiceTest() {
        KlxInternet::AllowLoopbackHttp(true);
        DocumentServices::Install(std::make_shared<DocumentServices>());
        document = std::make_unique<Veska>(std::make_shared<FakeKeyring>());
        document->SetErrorList(errors);
        note = Node::Create("Place", document->Root(), nullptr, 0, 0);
    }
    ~WebServiceTest() override {
        document.reset();
        DocumentServices::Install(nullptr);
        for (char const* key : {"GeocodeServer", "VersionServer", "BookDataServer", "BookDataKey",
                                "BookCoverServer", "TwitterServer", "TwitterAccounts"})
            Prefs::Get().SetString(key, "");
        KlxInternet::AllowLoopbackHttp(false);
    }

    // Lets the network queue finish, then the main loop apply what it handed over.
    void Settle() {
        document->NetworkQueue().WaitUntilAllFinished();
        PumpMainLoopUntil([] { return false; }, std::chrono::milliseconds(50));
    }

    // An address on 127.0.0.1 where nothing listens.
    static std::string ClosedPort() {
        int port = 0;
        int listener = OpenLoopbackListener(port);
        close(listener);
        return "http://127.0.0.1:" + std::to_string(port);
    }

    std::shared_ptr<KlxErrorList> errors = std::make_shared<KlxErrorList>();
    std::unique_ptr<Veska> document;
    Node* note = nullptr;
};

}  // namespace weft::test
