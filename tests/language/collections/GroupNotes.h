/*
 * Builds a small tree of notes for the collection tests and checks tables of expressions against
 * one of them. Notes are appended in the order they are created, and that order is the group order
 * the expected texts rely on.
 */
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "language/Language.h"
#include "model/expressions/Action.h"
#include "tests/language/LanguageNotes.h"

namespace weft::test {

// /Projects holds A, B and a second A; /Empty holds nothing; /Notes/Hub stands outside both.
class GroupNotes : public LanguageNotes {
protected:
    struct Case {
        char const* text;
        char const* value;
    };

    // The members differ on purpose: two share a name, the third has no tags and width 0, and the
    // texts begin with a number, a space or a letter. Changing a value here changes expected
    // answers in several tests.
    GroupNotes() {
        InstallLanguage();
        projects = Append("Projects");
        first = Member("A", 1000000, true, "b;a", "12abc");
        second = Member("B", 234567, false, "a;c", " 2.5");
        third = Member("A", 0, true, "", "x");
        empty = Append("Empty");
        hub = Append("Hub", Append("Notes"));
    }
    ~GroupNotes() override { Action::Install(nullptr); }

    // A new last child.
    Node* Append(std::string const& name, Node* parent = nullptr) {
        if (parent == nullptr) parent = document->Root();
        return Node::Create(name, parent, parent->YoungestSon());
    }

    // A mismatch names its expression and the loop goes on, so one run reports every failing case.
    void ExpectAll(std::initializer_list<Case> cases, Node const* on) {
        for (Case const& each : cases) EXPECT_EQ(Action::Evaluate(on, each.text), each.value) << each.text;
    }

    Node* projects = nullptr;
    Node* first = nullptr;
    Node* second = nullptr;
    Node* third = nullptr;
    Node* empty = nullptr;
    Node* hub = nullptr;

private:
    Node* Member(std::string const& name, long width, bool checked, std::string const& tags,
                 std::string const& text) {
        Node* note = Append(name, projects);
        note->SetLong("Width", width);
        note->SetBoolean("Checked", checked);
        note->Set("Tags", tags);
        note->Set("Text", text);
        return note;
    }
};

}  // namespace weft::test
