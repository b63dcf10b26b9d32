/*
 * Checks the functions that reach outside the document: shell commands, speech, sounds,
 * notifications, status posts and exports. Commands really run, while the other services are
 * replaced by doubles or observed, so a test compares both the text an expression answers and what
 * was recorded. Speech is spoken in the background, so a test waits for Speak to fall quiet before
 * it reads what was said. Two switches are tried across the services, SetTrusted(false) on the
 * document and a StNoSideEffects guard; under both, speak and play still answer their text.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/time/TimeSettings.h"
#include "language/Language.h"
#include "language/functions/OutsideFunctions.h"
#include "language/services/Notifier.h"
#include "language/services/Speak.h"
#include "language/services/StatusPoster.h"
#include "language/shell/RefusedCommands.h"
#include "model/document/Hypertext.h"
#include "model/expressions/Action.h"
#include "model/expressions/StNoSideEffects.h"
#include "model/nodes/Node.h"
#include "platform/Notifications.h"
#include "tests/language/LanguageNotes.h"
#include "tests/language/functions/OutsideDoubles.h"

namespace weft {
namespace {

namespace fs = std::filesystem;
using Spoken = test::RecordingSynthesizer::Spoken;

// The longest wait for the speech queue. The tests assert the result of the wait, so a queue still
// busy after this time fails there instead of being read half finished.
constexpr std::chrono::seconds kQuiet{10};

class OutsideWorld : public test::LanguageNotes {
protected:
    OutsideWorld() {
        InstallLanguage();
        Speak::Install(synthesizer);
        // The player and the exporter are members handed over by address, so the destructor has to
        // take them out before they are destroyed.
        SoundPlayer::Install(&sounds);
        NoteExporter::Install(&exporter);
        note = Make("Note");
    }
    ~OutsideWorld() override {
        // Comes first, so that texts still queued are spoken before the synthesizer is taken out.
        Speak::WaitUntilQuiet(kQuiet);
        Speak::Install(nullptr);
        SoundPlayer::Install(nullptr);
        NoteExporter::Install(nullptr);
        Action::Install(nullptr);
    }

    std::string Evaluate(std::string const& expression) { return Action::Evaluate(note, expression); }

    std::shared_ptr<test::RecordingSynthesizer> synthesizer = std::make_shared<test::RecordingSynthesizer>();
    test::RecordingSoundPlayer sounds;
    test::NamingExporter exporter;
    Node* note = nullptr;
};

TEST_F(OutsideWorld, RunCommandAnswersItsOutputWithCarriageReturns) {
    // Line breaks in note text reach the command as written with backslashes.
    Make("one\\ntwo\\tthree\\q");
    struct Case {
        char const* expression;
        char const* value;
    };
    // Each line feed of the output comes back as a carriage return, the last one included. What
    // the command writes to standard error is part of the answer, at its place among the other
    // lines.
    Case const cases[] = {
        {"runCommand(\"echo one; echo two\")", "one\rtwo\r"},
        {"runCommand(\"echo out; echo err >&2; echo end\")", "out\rerr\rend\r"},
        {"runCommand(\"tr a-z A-Z\", \"abc\")", "ABC"},
        // A carriage return in the input is a line break.
        {"runCommand(\"wc -l\", \"a\rb\rc\")", "2\r"},
        {"runCommand(\"cat\", $Name(/one\\ntwo\\tthree\\q))", "one\rtwo\tthreeq"},
        {"`echo quoted", "quoted\r"},
        {"runCommand(\"\")", ""},
        {"runCommand", ""},
    };
    for (Case const& each : cases) EXPECT_EQ(Evaluate(each.expression), each.value) << each.expression;
}

TEST(CommandInput, BackslashesAndCarriageReturnsBecomeControlCharacters) {
    struct Case {
        char const* text;
        char const* input;
    };
    // A real carriage return becomes a line feed, but a written \r becomes a carriage return and
    // must stay one, so the result of an escape may not be converted again. A backslash before
    // another letter is dropped, and one at the very end is kept.
    Case const cases[] = {
        {"a\rb", "a\nb"},   {"a\\tb", "a\tb"}, {"a\\rb", "a\rb"},  {"a\\nb", "a\nb"},
        {"a\\\\b", "a\\b"}, {"a\\qb", "aqb"},  {"end\\", "end\\"}, {"", ""},
    };
    // Null arguments will do, because the conversion is asked only about the text passed to it.
    AAShellValue const node(nullptr, nullptr);
    for (Case const& each : cases)
        EXPECT_EQ(node.HandleSpecialCharacters(each.text), each.input) << each.text;
}

TEST_F(OutsideWorld, RunCommandRunsInTheHomeFolderUnlessGivenOne) {
    // Takes off the carriage return that ends the output of pwd, which would otherwise count as
    // part of the folder's name.
    auto const folderOf = [](std::string answer) {
        if (!answer.empty() && answer.back() == '\r') answer.pop_back();
        return fs::path(answer);
    };
    // Both folders are resolved through symbolic links, so that they compare equal with the real
    // path when the usual name is a link.
    fs::path const home = fs::canonical(g_get_home_dir());
    fs::path const temporary = fs::canonical(fs::temp_directory_path());
    EXPECT_EQ(folderOf(Evaluate("runCommand(\"pwd\")")), home);
    // The empty second argument is the command's input; it is there to reach the third, the
    // folder, where ~ stands for home.
    EXPECT_EQ(folderOf(Evaluate("runCommand(\"pwd\", \"\", \"~\")")), home);
    EXPECT_EQ(folderOf(Evaluate("runCommand(\"pwd\", \"\", \"" + temporary.string() + "\")")), temporary);
}

class RecordingRefusals : public RefusedCommands {
public:
    void Refused(Hypertext const&, std::string const& command) override { refused.push_back(command); }
    std::vector<std::string> refused;
};

TEST_F(OutsideWorld, AnUntrustedDocumentRunsSpeaksPlaysAndNotifiesNothingAndSaysWhatItRefused) {
    // The process id keeps test runs at the same time apart. A file left from an earlier run is
    // removed, as it would look as if the command had run.
    fs::path const marker = fs::temp_directory_path() / ("nworld-untrusted-" + std::to_string(::getpid()));
    fs::remove(marker);
    auto const refusals = std::make_shared<RecordingRefusals>();
    RefusedCommands::Install(refusals);
    int notices = 0;
    platform::Observation const observation = platform::NotificationCenter::Default().Observe(
        Notifier::NotificationName(), [&notices](platform::Notification const&) { ++notices; });
    document->SetTrusted(false);
    // The answers differ by function: runCommand and notify answer empty text, while speak and
    // play answer their argument although nothing is heard.
    EXPECT_EQ(Evaluate("runCommand(\"echo ran; touch " + marker.string() + "\")"), "");
    EXPECT_EQ(Evaluate("`touch " + marker.string()), "");
    EXPECT_EQ(Evaluate("speak(\"hello\")"), "hello");
    EXPECT_EQ(Evaluate("play(\"Glass\")"), "Glass");
    EXPECT_EQ(Evaluate("notify(\"Planted\", \"Click here\")"), "");
    // Taken out before the assertions below, which can leave the test early and would then leave
    // this recorder installed for later tests.
    RefusedCommands::Install(nullptr);
    // Without the wait, a text still in the queue would be missed and the check for silence would
    // pass too soon.
    ASSERT_TRUE(Speak::WaitUntilQuiet(kQuiet));
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(synthesizer->Said().empty());
    EXPECT_TRUE(sounds.Played().empty());
    EXPECT_EQ(notices, 0);
    // Has to stop the test, since back() on an empty vector is undefined. The last refusal is that
    // of the last expression, and it shows the title without the text.
    ASSERT_FALSE(refusals->refused.empty());
    EXPECT_EQ(refusals->refused.back(), "notify(Planted)");
}

TEST_F(OutsideWorld, SpeakAnswersItsTextAndQueuesItInOrderWithoutWaiting) {
    // Must come before the first speak, so that "one" blocks the queue while the others are added.
    synthesizer->Hold();
    EXPECT_EQ(Evaluate("speak(\"one\")"), "one");
    ASSERT_TRUE(synthesizer->WaitUntilSpeaking());
    // The first text is still being spoken: the others wait their turn, the caller does not.
    EXPECT_EQ(Evaluate("speak(\"two\", \"FR\")"), "two");
    // Called on a text, speak takes that text as what to say, and its first argument becomes the
    // voice.
    EXPECT_EQ(Evaluate("\"three\".speak(\"alex\")"), "three");
    EXPECT_EQ(Evaluate("speak(\"four\", \"Zed\")"), "four");
    // The double records a text when Say finishes, so an empty list proves that all four calls
    // returned while "one" was still unfinished.
    EXPECT_TRUE(synthesizer->Said().empty());
    synthesizer->Release();
    ASSERT_TRUE(Speak::WaitUntilQuiet(kQuiet));
    // A voice name finds the first voice that contains it, case ignored, else stays as given.
    EXPECT_EQ(synthesizer->Said(),
              (Spoken{{"one", "gmw/en-US"}, {"two", "roa/fr"}, {"three", "Alex"}, {"four", "Zed"}}));
}

TEST_F(OutsideWorld, SpeakOfNothingSpeaksNothing) {
    EXPECT_EQ(Evaluate("speak(\"\")"), "");
    EXPECT_EQ(Evaluate("speak"), "");
    ASSERT_TRUE(Speak::WaitUntilQuiet(kQuiet));
    EXPECT_TRUE(synthesizer->Said().empty());
}

TEST_F(OutsideWorld, SpeakOnSeveralThreadsLosesNothingAndKeepsEachThreadsOrder) {
    constexpr int kEach = 40;
    auto const speaker = [this](std::string const& prefix) {
        for (int i = 0; i < kEach; ++i)
            Action::Evaluate(note, "speak(\"" + prefix + std::to_string(i) + "\")");
    };
    std::thread first(speaker, "a");
    std::thread second(speaker, "b");
    // Both threads must have queued everything before the wait; otherwise a pause between two
    // texts could pass for the end.
    first.join();
    second.join();
    ASSERT_TRUE(Speak::WaitUntilQuiet(kQuiet));
    Spoken const said = synthesizer->Said();
    // Stops here if a text was lost or spoken twice, before the order is looked at.
    ASSERT_EQ(said.size(), 2u * kEach);
    int nextA = 0, nextB = 0;
    for (auto const& [text, voice] : said) {
        // Each thread has its own counter, so the two may mix freely: a0, b0, a1 passes, but a1
        // before a0 fails because nextA is still 0.
        int& next = text[0] == 'a' ? nextA : nextB;
        EXPECT_EQ(text.substr(1), std::to_string(next++));
    }
}

TEST_F(OutsideWorld, PlayAnswersTheNameWithoutQuotes) {
    EXPECT_EQ(Evaluate("play(\"'Glass'\")"), "Glass");
    EXPECT_EQ(Evaluate("\"Ping\".play"), "Ping");
    // An empty name never reaches the player, as the list below holds just the other two.
    EXPECT_EQ(Evaluate("play(\"\")"), "");
    EXPECT_EQ(sounds.Played(), (std::vector<std::string>{"Glass", "Ping"}));
}

TEST_F(OutsideWorld, ExportedStringExportsTheNamedNoteThroughTheTemplateTrimmed) {
    Make("Page");
    Make("Template");
    // The double puts line breaks and spaces around its text, so this answer also shows the
    // trimming.
    EXPECT_EQ(Evaluate("exportedString(Page, \"Template\")"), "Page through Template");
    EXPECT_EQ(Evaluate("exportedString(Page, \"Nowhere\")"), "");
    EXPECT_EQ(Evaluate("exportedString(Nowhere, \"Template\")"), "");
    EXPECT_EQ(Evaluate("exportedString(Page)"), "");
    // With no exporter installed, the expression that worked above answers empty text.
    NoteExporter::Install(nullptr);
    EXPECT_EQ(Evaluate("exportedString(Page, \"Template\")"), "");
}

TEST_F(OutsideWorld, NotifyShowsAtOnceUnlessItsDateLiesAhead) {
    TimeSettings::PinNow(1772535600);  // 2026-03-03T12:00:00+01:00
    std::vector<std::string> shown;    // title, text and delay
    // Each notice is flattened to one line, so a single comparison covers its fields, the number
    // of notices and their order.
    platform::Observation const observation = platform::NotificationCenter::Default().Observe(
        Notifier::NotificationName(), [&shown](platform::Notification const& notice) {
            shown.push_back(notice.Text("title") + "|" + notice.Text("text") + "|" +
                            std::to_string(notice.Number("delay")));
        });
    for (char const* expression : {
             "notify(\"Tea\", \"Steeped\", \"2026-03-03T13:00:00+01:00\")",
             "notify(\"Tea\", \"Cold\", \"2026-03-02T12:00:00+01:00\")",
             "notify(\"Tea\")",
             // A date that cannot be read is "never", and never is at once.
             "notify(\"Tea\", \"\", \"whenever\")",
             // Without a title there is nothing to show.
             "notify()",
             "notify(\"\", \"Steeped\")",
         })
        EXPECT_EQ(Evaluate(expression), "") << expression;
    // The pinned time is shared by the whole process, so it is lifted before the test ends.
    TimeSettings::UnpinNow();
    // The delay is in seconds: 13:00 is 3600 after the pinned noon, and a date already past gives
    // 0, not a negative number. The two calls without a title leave nothing.
    EXPECT_EQ(shown, (std::vector<std::string>{"Tea|Steeped|3600", "Tea|Cold|0", "Tea||0", "Tea||0"}));
}

class RecordingPoster : public StatusPoster {
public:
    std::string Post(std::string const& account, std::string const& status) const override {
        posted.emplace_back(account, status);
        return "OK";
    }
    // Mutable because Post is const in the interface but has to record its calls.
    mutable std::vector<std::pair<std::string, std::string>> posted;
};

TEST_F(OutsideWorld, TwitterPostsOnlyFromATrustedDocument) {
    EXPECT_EQ(Evaluate("twitter(\"weft\", \"Hello\")"), "");  // the default posts nothing
    RecordingPoster poster;
    // The poster is a local handed over by address, so it has to be taken out again before the
    // test returns.
    StatusPoster::Install(&poster);
    EXPECT_EQ(Evaluate("twitter(\"weft\", \"Hello\")"), "OK");
    // Without a status nothing is posted, and the poster is not called at all.
    EXPECT_EQ(Evaluate("twitter(\"weft\")"), "");
    document->SetTrusted(false);
    EXPECT_EQ(Evaluate("twitter(\"weft\", \"Bye\")"), "");
    StatusPoster::Install(nullptr);
    EXPECT_EQ(poster.posted, (std::vector<std::pair<std::string, std::string>>{{"weft", "Hello"}}));
}

TEST_F(OutsideWorld, WithSideEffectsOffExpressionsChangeNothingInsideOrOutside) {
    fs::path const marker = fs::temp_directory_path() / ("nworld-quiet-" + std::to_string(::getpid()));
    fs::remove(marker);
    RecordingPoster poster;
    StatusPoster::Install(&poster);
    int notices = 0;
    platform::Observation const observation = platform::NotificationCenter::Default().Observe(
        Notifier::NotificationName(), [&notices](platform::Notification const&) { ++notices; });
    Make("Other");
    // The starting value serves twice: doubled to 6 it shows that reading still works, and it must
    // still be 3 after the attempt to set it to 5.
    note->SetDouble("Width", 3);
    {
        // Side effects stay off for as long as this object lives, so the block around it sets
        // where they come back on.
        StNoSideEffects const quiet;
        EXPECT_EQ(Evaluate("runCommand(\"touch " + marker.string() + "\")"), "");
        EXPECT_EQ(Evaluate("speak(\"hello\")"), "hello");
        EXPECT_EQ(Evaluate("play(\"Glass\")"), "Glass");
        EXPECT_EQ(Evaluate("notify(\"Tea\")"), "");
        EXPECT_EQ(Evaluate("twitter(\"weft\", \"Hello\")"), "");
        // Other exists, so the empty answer comes from the guard; the same expression answers
        // "true" further down.
        EXPECT_EQ(Evaluate("linkTo(/Other)"), "");
        Evaluate("action(\"$Width=5\")");
        // Plain reading still answers.
        EXPECT_EQ(Evaluate("$Width*2"), "6");
    }
    EXPECT_EQ(note->GetDouble("Width"), 3);
    ASSERT_TRUE(Speak::WaitUntilQuiet(kQuiet));
    // Checked after the guard has gone and the queue is quiet, so that an effect merely put off
    // would show as well.
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(synthesizer->Said().empty());
    EXPECT_TRUE(sounds.Played().empty());
    EXPECT_TRUE(poster.posted.empty());
    EXPECT_EQ(notices, 0);
    // Once the guard is gone the same expressions act again.
    EXPECT_EQ(Evaluate("linkTo(/Other)"), "true");
    // Shows that the expression does work, so the unchanged width above was the guard's doing.
    Evaluate("action(\"$Width=5\")");
    EXPECT_EQ(note->GetDouble("Width"), 5);
    StatusPoster::Install(nullptr);
}

}  // namespace
}  // namespace weft
