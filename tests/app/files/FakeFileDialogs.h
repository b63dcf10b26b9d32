/*
 * Stands in for the user and the recent-files list without any window: every callback runs before
 * the call that asked returns, so a test queues its answers before it triggers the question.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/files/FileDialogs.h"

namespace weft::test {

// Answers the controller's questions from queues the test fills; records what it was asked.
class FakeDialogs : public FileDialogs {
public:
    void chooseFileToOpen(Chosen chosen) override { chosen(Next(opens)); }
    void chooseFileToSave(std::string const& folder, std::string const& name, Chosen chosen) override {
        // An empty folder still leaves the bar, so "" and "Untitled.klx" are recorded as
        // "|Untitled.klx".
        offered.push_back(folder + "|" + name);
        chosen(Next(saves));
    }
    void askToSaveChanges(std::string const& documentName, std::function<void(CloseAnswer)> answer) override {
        asked.push_back(documentName);
        // With nothing queued the answer is Cancel, so an unplanned question leaves the document
        // open.
        CloseAnswer const given = answers.empty() ? CloseAnswer::Cancel : answers.front();
        if (!answers.empty()) answers.pop_front();
        answer(given);
    }
    void showError(std::string const& title, std::string const& message) override {
        errors.push_back(title + " " + message);
    }
    // Recovers unless told to discard.
    void askToRecover(std::string const& documentName, std::function<void(bool)> answer) override {
        recoveries.push_back(documentName);
        bool const recover = recoverAnswers.empty() || recoverAnswers.front();
        if (!recoverAnswers.empty()) recoverAnswers.pop_front();
        // Called after the pop, so a question asked from inside the callback gets the next answer.
        answer(recover);
    }

    std::deque<std::optional<std::string>> opens, saves;
    std::deque<CloseAnswer> answers;
    std::deque<bool> recoverAnswers;
    std::vector<std::string> offered, asked, errors, recoveries;

private:
    static std::optional<std::string> Next(std::deque<std::optional<std::string>>& queue) {
        // An empty queue and a queued nullopt look the same to the caller: a cancelled chooser.
        if (queue.empty()) return std::nullopt;
        auto next = queue.front();
        queue.pop_front();
        return next;
    }
};

class FakeRecent : public RecentFiles {
public:
    void add(std::string const& path) override { added.push_back(path); }
    // Newest first: adding a, then b gives {b, a}, and a path added twice is listed twice.
    std::vector<std::string> paths() const override { return {added.rbegin(), added.rend()}; }
    std::vector<std::string> added;
};

}  // namespace weft::test
