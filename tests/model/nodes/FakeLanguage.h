#pragma once

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/expressions/Action.h"
#include "model/expressions/MatchList.h"
#include "model/document/ActionContext.h"
#include "model/document/Hypertext.h"
#include "model/nodes/Node.h"

namespace weft::test {

// A tiny action language that records every run. Actions are statements split at ";":
// "A=v" stores v in the note's A, "let x=v" binds x; a value "$x" reads a binding, else the
// note's attribute x; "that" and "adornment" name the context's notes; "throw" does not
// compile. Expressions: "bad(" does not parse, "word" is the context's current word, "dest"
// names the current link's destination (empty without one), "$A" reads the note's A, anything else is itself.
class FakeLanguage : public ActionLanguage {
public:
    struct Run {
        std::string text;
        std::string note;
        std::string that;
        std::string adornment;
        bool operator==(Run const&) const = default;
    };

    std::shared_ptr<Action> Compile(std::string const& text) override {
        if (text.find("throw") != std::string::npos) throw std::runtime_error("cannot compile");
        return std::make_shared<Statements>(this, text);
    }
    std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool) override {
        if (text == "bad(") return nullptr;
        return std::make_unique<Expression>(this, text);
    }

    std::vector<Run> Runs() const {
        std::lock_guard guard(lock_);
        return runs_;
    }
    // The texts run on the named note, in order.
    std::vector<std::string> RunsOn(std::string const& name) const {
        std::vector<std::string> texts;
        for (Run const& run : Runs())
            if (run.note == name) texts.push_back(run.text);
        return texts;
    }
    void Forget() {
        std::lock_guard guard(lock_);
        runs_.clear();
    }

private:
    static std::string NameOf(Node const* note) { return note == nullptr ? "-" : note->Name(); }
    static ActionContext& Context(Node const* note) { return *note->GetHypertext()->CurrentContext(); }

    static std::string ValueOf(Node const* note, MatchList const& matches, std::string const& text) {
        if (text == "that") return NameOf(Context(note).CurrentThat());
        if (text == "adornment") return NameOf(Context(note).CurrentAdornment());
        if (text == "word") return Context(note).CurrentWord();
        if (text == "dest") {
            Node const* destination = Context(note).CurrentDestination();
            return destination == nullptr ? std::string() : destination->Name();
        }
        if (!text.empty() && text.front() == '$') {
            std::string name = text.substr(1);
            return matches.HasBinding(name) ? matches.Lookup(name) : note->GetString(name);
        }
        return text;
    }

    void Record(Node const* note, std::string const& text) {
        std::lock_guard guard(lock_);
        ActionContext& context = Context(note);
        runs_.push_back(
            {text, NameOf(note), NameOf(context.CurrentThat()), NameOf(context.CurrentAdornment())});
    }

    class Statements : public Action {
    public:
        Statements(FakeLanguage* language, std::string text) : language_(language), text_(std::move(text)) {}
        void Apply(Node* note, MatchList& matches) override {
            language_->Record(note, text_);
            std::size_t start = 0;
            while (start <= text_.size()) {
                std::size_t end = text_.find(';', start);
                std::string statement = text_.substr(start, end - start);
                std::size_t equals = statement.find('=');
                if (equals != std::string::npos) {
                    std::string target = statement.substr(0, equals);
                    std::string value = ValueOf(note, matches, statement.substr(equals + 1));
                    if (target.starts_with("let "))
                        matches.Bind(target.substr(4), value, -1);
                    else
                        note->Set(target, value);
                }
                if (end == std::string::npos) break;
                start = end + 1;
            }
        }

    private:
        FakeLanguage* language_;
        std::string text_;
    };

    class Expression : public AAValue {
    public:
        Expression(FakeLanguage* language, std::string text) : language_(language), text_(std::move(text)) {}
        std::string Value(Node const* note, MatchList& matches) override {
            language_->Record(note, "?" + text_);
            return ValueOf(note, matches, text_);
        }

    private:
        FakeLanguage* language_;
        std::string text_;
    };

    mutable std::mutex lock_;
    std::vector<Run> runs_;
};

}  // namespace weft::test
