/*
 * Gives the writer's tests a document whose text can be foretold byte for byte. WriterTest
 * installs WriterServices, which hands the new Hypertext a WriterConstructionHelp to fill its
 * attribute registry, and it fixes the clock and the counter that number the notes. These are
 * settings of the whole process, so the destructor puts them back after the document is gone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formats/document/VeskaWriter.h"
#include "foundation/time/STime.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/Props.h"
#include "model/links/LinkRecord.h"
#include "model/document/DocumentServices.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextConstructionHelp.h"
#include "model/nodes/Node.h"
#include "model/nodes/NodeID.h"

namespace weft::test {

// A registry small enough to read whole in an expected text.
class WriterConstructionHelp : public HypertextConstructionHelp {
public:
    void InitializeProperties(Props& props) override {
        using T = AttributeType;
        props.CreateBasicAttribute("General", props.Root(), false, T::kString);
        props.CreateNameAttribute("Name", "General");
        // The order here is the order of the definitions in the expected text.
        for (auto [name, type] : std::vector<std::pair<char const*, T::Type>>{{"Created", T::kDate},
                                                                              {"ID", T::kUnsigned},
                                                                              {"Creator", T::kString},
                                                                              {"Color", T::kColor},
                                                                              {"Xpos", T::kNumber},
                                                                              {"Alias", T::kUnsigned},
                                                                              {"Tags", T::kSet}})
            props.CreateBasicAttribute(name, "General", true, type);
        // Written as canInherit 0 in the definition. The tests expect Xpos on notes that hold just
        // the default.
        props.GetAttribute("Xpos")->CanInherit(false);
        props.GetAttribute("Color")->SetDefault("#000000");
        Attribute* status = props.CreateBasicAttribute("Status", "General", true, T::kString);
        status->SuggestedValues("open;shut");
        status->SetDescription("Where it stands");
        status->BeSequential(true);
        // Hidden, so that a test can show that neither the definition nor a value set on a note is
        // written.
        props.CreateBasicAttribute("Secret", "General", true, T::kString)->Hide(true);
    }
};

class WriterServices : public DocumentServices {
public:
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override {
        return std::make_shared<WriterConstructionHelp>();
    }
};

// One fixed date for the notes, so that the bytes do not depend on when a test runs.
inline constexpr char kCreated[] = "2024-05-01T10:00:00+00:00";

// A document of the small registry whose notes take numbers from 100 on.
class WriterTest : public ::testing::Test {
protected:
    // The document goes while its services are still installed. The counter is then moved past the
    // present time in seconds, with 100000 to spare, so that later notes do not run on from 100.
    ~WriterTest() override {
        document.reset();
        DocumentServices::Install(nullptr);
        NodeID::SetClock(nullptr);
        NodeID::SetLastID(static_cast<std::uint32_t>(STime::Now().SecondsSince1970()) + 100000);
    }

    // A null parent means the root. The note goes in front of the siblings it finds there.
    Node* Make(std::string const& name, Node* parent = nullptr) {
        Node* note = Node::Create(name, parent != nullptr ? parent : document->Root());
        note->Set("Created", kCreated);
        return note;
    }

    // The link runs from the whole note, which the writer shows as start -1 and length 0.
    Link* MakeLink(Node* from, Node* to, std::string const& name = "note") {
        LinkRecord record(from, to);
        record.name = name;
        return document->CreateLink(record);
    }

    std::string Write(VeskaRequests requests = {}) {
        std::ostringstream out;
        VeskaWriter(document.get(), std::move(requests)).Write(out);
        return out.str();
    }

    // The text from the first note element on.
    std::string Notes(std::string const& text) { return text.substr(text.find("<item ")); }

    // Runs before the constructor body of a derived fixture. The services must be installed before
    // the Hypertext is made, as they supply its registry. With the clock held at 0 and the counter
    // at 100, the root takes 100 and the next note 101.
    std::unique_ptr<Hypertext> document = [] {
        DocumentServices::Install(std::make_shared<WriterServices>());
        NodeID::SetClock([] { return 0.0; });
        NodeID::SetLastID(100);
        return std::make_unique<Hypertext>();
    }();
};

}  // namespace weft::test
