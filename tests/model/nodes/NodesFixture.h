#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/graphics/PColor.h"
#include "foundation/graphics/SRect.h"
#include "model/attributes/DocumentSettings.h"
#include "model/attributes/Props.h"
#include "model/changes/Changeable.h"
#include "model/document/DocumentObject.h"
#include "model/document/DocumentServices.h"
#include "model/document/ErrorList.h"
#include "model/document/Hypertext.h"
#include "model/document/HypertextConstructionHelp.h"
#include "model/nodes/Node.h"
#include "platform/WorkQueue.h"

namespace weft::test {

// Fills a new document's registry with the attributes these tests use.
class TestConstructionHelp : public HypertextConstructionHelp {
public:
    void InitializeProperties(Props& props) override {
        using T = AttributeType;
        // The group has to exist before the loop, which creates each attribute beneath it by name.
        props.CreateBasicAttribute("General", props.Root(), false, T::kString);
        for (auto [name, type] :
             std::vector<std::pair<char const*, T::Type>>{{"Created", T::kDate},
                                                          {"Modified", T::kDate},
                                                          {"LastFetched", T::kDate},
                                                          {"Xpos", T::kNumber},
                                                          {"Ypos", T::kNumber},
                                                          {"Width", T::kNumber},
                                                          {"Height", T::kNumber},
                                                          {"OutlineDepth", T::kNumber},
                                                          {"ID", T::kUnsigned},
                                                          {"Creator", T::kString},
                                                          {"Text", T::kString},
                                                          {"URL", T::kURL},
                                                          {"AutoFetchCommand", T::kAction},
                                                          {"Color", T::kColor},
                                                          {"Lock", T::kBoolean},
                                                          {"Separator", T::kBoolean},
                                                          {"Sticky", T::kBoolean},
                                                          {"Searchable", T::kBoolean},
                                                          {"AgentQuery", T::kString},
                                                          {"AgentPriority", T::kNumber},
                                                          {"MapTextSize", T::kNumber},
                                                          {"Subtitle", T::kString},
                                                          {"TextAlign", T::kString},
                                                          {"DisplayExpressionDisabled", T::kBoolean},
                                                          {"IsPrototype", T::kBoolean},
                                                          {"PrototypeBequeathsChildren", T::kBoolean},
                                                          {"RuleDisabled", T::kBoolean},
                                                          {"Checked", T::kBoolean},
                                                          {"SimplenoteKey", T::kString},
                                                          {"Tags", T::kSet},
                                                          {"KeyAttributes", T::kSet}})
            props.CreateBasicAttribute(name, "General", true, type);
        // Changes sets the bits that a change of the attribute reports. These names must stay in
        // the list above, because the returned pointer is used at once. Text's 0x4 is the bit that
        // RecordingView's textMask picks out by default, while none of these attributes reports
        // its layout bit, 0x2.
        props.GetAttribute("Xpos")->Changes(0x800);
        // A place belongs to each note, as in the built-in attributes.
        props.GetAttribute("Xpos")->CanInherit(false);
        props.GetAttribute("Ypos")->CanInherit(false);
        props.GetAttribute("Width")->Changes(0x200);
        props.GetAttribute("Tags")->Changes(0x1);
        props.GetAttribute("Checked")->Changes(0x1);
        props.GetAttribute("Text")->Changes(0x4);
    }
};

class TestServices : public DocumentServices {
public:
    // Ignores which document asks, since each one gets the same test attributes.
    std::shared_ptr<HypertextConstructionHelp> MakeConstructionHelp(Hypertext*) const override {
        return std::make_shared<TestConstructionHelp>();
    }
};

// Installs the test services for the life of a test.
class StTestServices {
public:
    StTestServices() { DocumentServices::Install(std::make_shared<TestServices>()); }
    // The services are shared by the whole process, so they are taken out again and one test's
    // setup does not reach the next.
    ~StTestServices() { DocumentServices::Install(nullptr); }
};

// A view that records what it is told, and on which thread.
class RecordingView : public Changeable {
public:
    struct Call {
        std::string name;
        std::thread::id thread;
    };

    // A test can set the flag to play a view that is busy and wants no news.
    bool IgnoringChanges() const override { return ignoring; }
    void RefreshText() override { Record("RefreshText"); }
    void RefreshLayout() override { Record("RefreshLayout"); }
    void Update() override { Record("Update"); }
    void WillDelete(Node const*) override { Record("WillDelete"); }
    void DocumentHasChanged() override { Record("DocumentHasChanged"); }
    bool IsUpdateNeeded(Node const* note, std::uint64_t bits) override {
        Record("IsUpdateNeeded");
        // Runs after Record has released the lock. The mutex is not recursive, so a callback that
        // reads Calls() would otherwise block on it.
        if (onAsked) onAsked(note, bits);
        // A view needs the update when the bits share at least one with the mask. The default mask
        // has all bits set, so it accepts any change except an empty one; 0x200 passes and 0 does
        // not.
        return (bits & updateMask) != 0;
    }
    bool IsLayoutNeeded(Node const*, std::uint64_t bits) override {
        Record("IsLayoutNeeded");
        return (bits & layoutMask) != 0;
    }
    bool IsTextUpdateNeeded(Node const*, std::uint64_t bits) override {
        Record("IsTextUpdateNeeded");
        return (bits & textMask) != 0;
    }

    // Returns a copy, so a test can walk the calls while another thread adds more.
    std::vector<Call> Calls() const {
        std::lock_guard guard(lock);
        return calls;
    }
    // The refresh calls only, in order.
    std::vector<std::string> Refreshes() const {
        // Leaves out the questions, whose names start with "Is", because a view is asked even when
        // nothing needs refreshing. WillDelete and DocumentHasChanged stay in the list too.
        std::vector<std::string> names;
        for (auto const& call : Calls())
            if (call.name.rfind("Is", 0) != 0) names.push_back(call.name);
        return names;
    }
    // Call this after the setup, so that later checks see only what the tested step caused.
    void Forget() {
        std::lock_guard guard(lock);
        calls.clear();
    }

    // These settings are read without the lock, which covers only the calls. Set them before work
    // starts on another thread.
    bool ignoring = false;
    std::uint64_t updateMask = ~0ull;
    std::uint64_t layoutMask = 0x2;
    std::uint64_t textMask = 0x4;
    std::function<void(Node const*, std::uint64_t)> onAsked;

private:
    // Every override passes through here, so each call is stored together with the thread it came
    // in on, in order of arrival.
    void Record(std::string name) {
        std::lock_guard guard(lock);
        calls.push_back({std::move(name), std::this_thread::get_id()});
    }

    // Mutable, so that the const reader Calls() can lock it.
    mutable std::mutex lock;
    std::vector<Call> calls;
};

class RecordingErrors : public ErrorList {
public:
    void AddAutofetchError(std::string const& error, Node* note, std::string const& url) override {
        std::lock_guard guard(lock);
        entries.push_back({error, note, url});
    }
    void AddReadError(std::string const& message) override {
        // A read error belongs to no note or address, so its entry has a null note and an empty
        // url.
        std::lock_guard guard(lock);
        entries.push_back({message, nullptr, ""});
    }
    struct Entry {
        std::string error;
        Node* note;
        std::string url;
    };
    // Copied under the lock, for the same reason as the view's calls.
    std::vector<Entry> Entries() const {
        std::lock_guard guard(lock);
        return entries;
    }

private:
    mutable std::mutex lock;
    std::vector<Entry> entries;
};

// A document object with one view, an optional work queue and a count of modifications.
class TestDocument : public DocumentObject {
public:
    // The copy holds shared pointers, so the views in it stay alive and the caller can walk them
    // without the lock, even if one is removed meanwhile.
    std::vector<std::shared_ptr<Changeable>> Changeables() const override {
        std::lock_guard guard(lock);
        return views;
    }
    bool Closing() const override { return false; }
    void WillDelete(Node*) override {}
    // Counts calls and ignores the flag, so marking the document as unmodified raises the number
    // as well.
    void SetModified(bool) override { ++modified; }
    void UpdateChangeCount() override { ++changeCount; }
    // Null until a test fills queue; the object keeps ownership and hands out a plain pointer.
    platform::WorkQueue* WorkQueue() const override { return queue.get(); }
    ErrorList* Errors() const override { return errors.get(); }
    void AddView(std::shared_ptr<Changeable> view) override {
        std::lock_guard guard(lock);
        views.push_back(std::move(view));
    }
    void RemoveView(Changeable* view) override {
        std::lock_guard guard(lock);
        // Compares addresses, so a view that was never added leaves the list unchanged.
        std::erase_if(views, [view](auto const& held) { return held.get() == view; });
    }
    void UpdateAgent(Node*) override {}
    void UpdateRule(Node*) override {}
    void DoNode(Node* note) override { done.push_back(note); }

    // Notes passed to DoNode, in order. Unlike the counters below, this list has no protection of
    // its own, so read it when no other thread is adding to it.
    std::vector<Node*> done;
    // Atomic because the model may report changes from a worker thread while the test reads the
    // number.
    std::atomic<int> modified{0};
    std::atomic<int> changeCount{0};
    std::unique_ptr<platform::WorkQueue> queue;
    std::shared_ptr<RecordingErrors> errors = std::make_shared<RecordingErrors>();

private:
    mutable std::mutex lock;
    std::vector<std::shared_ptr<Changeable>> views;
};

// A document with the test attributes, a document object and one recording view.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() {
        // All members exist by the time this body runs. The view goes in first, so the owner
        // already has it when the document is connected.
        owner->AddView(view);
        document->SetDocument(owner);
    }

    // Keep this first: the members are built in this order, and the Hypertext below needs the
    // installed services to get its attributes. Being destroyed last, it also outlasts the
    // document.
    StTestServices services;
    // Derived fixtures create notes from their own member initializers, which works because this
    // base is complete by then.
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    std::shared_ptr<TestDocument> owner = std::make_shared<TestDocument>();
    std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
};

// Document settings held in plain maps, so that each test sets only what it reads.
class MapSettings : public DocumentSettings {
public:
    // The fallback is a std::string and not a literal, because Find takes its return type from it.
    // The same goes for false and 0 below.
    std::string GetString(std::string const& key) const override { return Find(texts, key, std::string()); }
    bool GetBoolean(std::string const& key) const override { return Find(flags, key, false); }
    int GetInteger(std::string const& key) const override { return Find(numbers, key, 0); }
    // From here on the answers are fixed, as these settings have no key to look up.
    PColor MapBackgroundColor() const override { return {}; }
    PColor MapBackgroundColor2() const override { return {}; }
    PColor TextColor() const override { return {}; }
    PColor TextBackgroundColor() const override { return {}; }
    PColor TitleForegroundColor() const override { return {}; }
    PColor TitleBackgroundColor() const override { return {}; }
    PColor PrototypeHighlightColor() const override { return {}; }
    double GetParagraphSpacing() const override { return 0; }
    int GetTextSize() const override { return 12; }
    float GetInteriorScale() const override { return 1; }
    SRect GetWindowRect() const override { return {}; }
    int GetTextJustification() const override { return 0; }
    std::string GetHTMLExtension() const override { return ".html"; }

    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;
    std::map<std::string, int> numbers;

private:
    template <typename Map, typename T>
    static T Find(Map const& map, std::string const& key, T fallback) {
        // Looks up with find, since operator[] would add the missing key and cannot be used on a
        // const map. A key that was never set gives the fallback.
        auto found = map.find(key);
        return found != map.end() ? found->second : fallback;
    }
};

}  // namespace weft::test
