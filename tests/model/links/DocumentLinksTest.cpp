/*
 * Checks how a Hypertext works with the services it is built on: running agents and rules,
 * numbering the outline, keeping its links while its document closes, and answering the built-in
 * counts. The recording managers append a line for each call to a log they share with the
 * services, and the test compares that log as a whole, so the order of calls counts too. Services
 * have to be installed before a Hypertext is made and stay installed until it is destroyed.
 */
#include <memory>
#include <string>
#include <vector>

#include "model/attributes/InitialAttributesHelp.h"
#include "model/links/LinkManager.h"
#include "model/agents/AgentManager.h"
#include "model/document/DocumentObject.h"
#include "model/agents/RuleManager.h"
#include "tests/model/links/LinksFixture.h"

namespace weft::test {
namespace {

// Held by shared pointer, so that both managers write into one log and a test can still read it
// through the services.
struct Calls {
    std::vector<std::string> log;
};

class RecordingAgents : public AgentManager {
public:
    explicit RecordingAgents(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Enable(bool flag) override { enabled_ = flag; }
    bool IsEnabled() const override { return enabled_; }
    // Honours the enabled flag here, whereas the overload for a single agent logs regardless of
    // it.
    void Update(Hypertext*, bool all) override {
        if (IsEnabled()) calls_->log.push_back(all ? "all agents" : "some agents");
    }
    void Update(Node* agent) override { calls_->log.push_back("agent " + agent->Name()); }

private:
    std::shared_ptr<Calls> calls_;
    bool enabled_ = true;
};

class RecordingRules : public RuleManager {
public:
    explicit RecordingRules(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Run(int count) override { calls_->log.push_back(std::to_string(count) + " rules"); }
    void RunFor(Node* note) override { calls_->log.push_back("rule " + note->Name()); }

private:
    std::shared_ptr<Calls> calls_;
};

class AgentServices : public LinksServices {
public:
    std::shared_ptr<AgentManager> MakeAgentManager() const override {
        return std::make_shared<RecordingAgents>(calls);
    }
    std::shared_ptr<RuleManager> MakeRuleManager(Hypertext*) const override {
        return std::make_shared<RecordingRules>(calls);
    }
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
};

// Stands in for the owner of a document; its one piece of state is the flag that says whether it
// is closing.
class ClosingDocument : public DocumentObject {
public:
    std::vector<std::shared_ptr<Changeable>> Changeables() const override { return {}; }
    bool Closing() const override { return closing; }
    void WillDelete(Node*) override {}
    void SetModified(bool) override {}
    void UpdateChangeCount() override {}
    platform::WorkQueue* WorkQueue() const override { return nullptr; }
    ErrorList* Errors() const override { return nullptr; }
    void AddView(std::shared_ptr<Changeable>) override {}
    void RemoveView(Changeable*) override {}
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}
    bool closing = false;
};

class DocumentLinksTest : public ::testing::Test {
protected:
    DocumentLinksTest() { DocumentServices::Install(services); }
    // The document goes first, while its services are still installed.
    ~DocumentLinksTest() override {
        document.reset();
        DocumentServices::Install(nullptr);
    }

    std::shared_ptr<AgentServices> services = std::make_shared<AgentServices>();
    // Member initializers run before the constructor's body, so the services must be installed
    // here already. This also relies on the services being declared above the document.
    std::unique_ptr<Hypertext> document = [this] {
        DocumentServices::Install(services);
        return std::make_unique<Hypertext>();
    }();
};

TEST_F(DocumentLinksTest, AgentsRunOnlyWhileEnabledUnlessOneIsAsked) {
    Node* agent = Node::Create("finder", document->Root());
    document->DoUpdateAgents(true);
    document->EnableAgents(false);
    // Agents are switched off by now, so this call adds nothing to the log, while the single agent
    // asked for next does.
    document->DoUpdateAgents(false);
    document->DoUpdateAgent(agent);
    document->UpdateSomeRules();
    document->DoUpdateRule(agent);
    EXPECT_EQ(services->calls->log,
              (std::vector<std::string>{"all agents", "agent finder", "20 rules", "rule finder"}));
}

TEST_F(DocumentLinksTest, AfterAgentsRunFreedValuesGoBack) {
    // Freed values gather in the pool, as the assertion below makes sure; otherwise an empty pool
    // at the end would prove nothing.
    for (std::size_t i = 0; i < ValueRecyclingPool::kDrainThreshold; ++i)
        document->DeleteValue(Value::ForString("freed"));
    ASSERT_GT(document->Pool().PoolSize(), 0u);
    document->DidUpdateAgents();
    EXPECT_EQ(document->Pool().PoolSize(), 0u);
}

TEST_F(DocumentLinksTest, OutlineOrderNumbersFromTheRoot) {
    Node* first = Node::Create("first", document->Root());
    Node* child = Node::Create("child", first);
    // Placed after its sibling, so the first numbering gives root 0, first 1, child 2 and gone 3.
    Node* gone = Node::Create("gone", document->Root(), first);
    document->UpdateOutlineOrder();
    gone->Hide();
    Node* newFirst = Node::Create("new", document->Root());
    document->UpdateOutlineOrder();
    EXPECT_EQ(document->Root()->GetOutlineOrder(), 0);
    EXPECT_EQ(newFirst->GetOutlineOrder(), 1);
    EXPECT_EQ(first->GetOutlineOrder(), 2);
    EXPECT_EQ(child->GetOutlineOrder(), 3);
    // A hidden note is passed over by the second numbering and keeps its old 3, which child now
    // has as well.
    EXPECT_EQ(gone->GetOutlineOrder(), 3);
}

TEST_F(DocumentLinksTest, AClosingDocumentKeepsItsLinks) {
    auto owner = std::make_shared<ClosingDocument>();
    document->SetDocument(owner);
    Node* a = Node::Create("a", document->Root());
    Node* b = Node::Create("b", document->Root());
    Link* ab = document->CreateLink(LinkRecord(a, b));
    Link* ba = document->CreateLink(LinkRecord(b, a));
    // While the owner is closing, neither removal nor exchange changes the list; once the flag is
    // cleared, the same exchange swaps the two.
    owner->closing = true;
    document->RemoveLink(ab);
    document->ExchangeLinks(ab, ba);
    EXPECT_EQ(document->Links()->All(), LinkBundle({ab, ba}));
    owner->closing = false;
    document->ExchangeLinks(ab, ba);
    EXPECT_EQ(document->Links()->All(), LinkBundle({ba, ab}));
}

class BuiltInServices : public DocumentServices {
public:
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext* document) const override {
        return std::make_shared<InitialAttributesHelp>(document);
    }
};

// The built-in counts read the document's links and outline order.
TEST(BuiltInAttributes, CountLinksAndOutlineOrder) {
    DocumentServices::Install(std::make_shared<BuiltInServices>());
    {
        // The inner block destroys the document before the services are taken away.
        Hypertext document;
        Node* a = Node::Create("a", document.Root());
        Node* b = Node::Create("b", document.Root(), a);
        LinkRecord web(a, document.Root());
        web.url = "http://x.org/";
        document.CreateLink(web);
        document.CreateLink(LinkRecord(b, a));
        document.UpdateOutlineOrder();
        // The web link counts as a web link and as a plain one, but not as outbound. The link from
        // b is the one inbound link.
        EXPECT_EQ(a->GetLong("OutboundLinkCount"), 0);
        EXPECT_EQ(a->GetLong("WebLinkCount"), 1);
        EXPECT_EQ(a->GetLong("PlainLinkCount"), 1);
        EXPECT_EQ(a->GetLong("TextLinkCount"), 0);
        EXPECT_EQ(a->GetLong("InboundLinkCount"), 1);
        EXPECT_EQ(b->GetLong("OutboundLinkCount"), 1);
        EXPECT_EQ(b->GetLong("OutlineOrder"), 2);
    }
    DocumentServices::Install(nullptr);
}

}  // namespace
}  // namespace weft::test
