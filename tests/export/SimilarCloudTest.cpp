/*
 * Checks two template elements that depend on the words of notes: the list of similar notes and
 * the word clouds. Each test fills notes with chosen words, then renders template text for one
 * page through a fresh exporter and compares the string. Where similarity or the document's cloud
 * is tested on several notes, PrepareLynx runs after the last note is made and before the
 * rendering.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/ExportElement.h"
#include "export/ExportServices.h"
#include "export/ExportTemplate.h"
#include "language/Language.h"
#include "model/nodes/NodeText.h"
#include "tests/export/ExportNotes.h"
#include "tests/export/TestExporter.h"

namespace weft::test {
namespace {

// The search resumes one character past the start of a match, so overlapping matches count too:
// "aa" occurs twice in "aaa".
int Occurrences(std::string const& text, std::string const& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class SimilarCloudTest : public ExportNotes {
protected:
    SimilarCloudTest() {
        InstallLanguage();
        InstallExport();
    }
    Node* Note(std::string const& name, std::string const& text, Node* parent = nullptr) {
        Node* note = Make(name, parent);
        NodeText(note).SetText(text);
        return note;
    }
    std::string Write(std::string const& text, Node const* page) {
        TestExporter exporter(document.get());
        exporter.exporting_ = page;
        ExportTemplate pageTemplate(text, &exporter, nullptr);
        pageTemplate.SetName("Page");
        std::ostringstream out;
        pageTemplate.Export(out, page, page, nullptr);
        return out.str();
    }
    // Gives the note a distinct pair for each class, "<c1>" and "</c1>" up to 5, so the output
    // shows which class a word fell into.
    void Classes(Node* note) {
        for (char const* n : {"1", "2", "3", "4", "5"}) {
            note->Set(std::string("HTMLCloud") + n + "Start", std::string("<c") + n + ">");
            note->Set(std::string("HTMLCloud") + n + "End", std::string("</c") + n + ">");
        }
    }
};

TEST_F(SimilarCloudTest, SimilarToListsTheMostSimilarExportedNotesAsLinks) {
    Node* page = Note("Page", "river boat fishing");
    Note("Close", "river boat fishing");
    Note("Near", "river boat");
    for (int i = 0; i < 12; ++i) Note("Filler", "mountain snow");
    document->PrepareLynx();

    std::string const one = Write("^similarto^", page);
    EXPECT_EQ(one.rfind("<ul><li><a href=\"", 0), 0u) << one;
    EXPECT_NE(one.find("\" >Close</a></li></ul>"), std::string::npos) << one;
    EXPECT_EQ(Occurrences(one, "<li>"), 1);

    // Five links are allowed but two appear: the fillers share no word with the page, and the page
    // does not list itself. The empty strings replace the default list markup.
    std::string const bare = Write("^similarto(\"\",5,\"\",\"\",\"\",\"\")^", page);
    EXPECT_EQ(Occurrences(bare, "<a href="), 2) << bare;
    EXPECT_EQ(bare.find("<ul>"), std::string::npos);
    EXPECT_EQ(Write("^if(^similarto)yes^else no^endif", page), "yes");
}

TEST_F(SimilarCloudTest, ANoteWithoutAWordTableHasNoSimilarNotes) {
    // This note is never given a text. Its list keeps the outer tags but has no items, and as a
    // condition the element is false.
    Node* plain = Make("Plain");
    Note("Other", "words");
    EXPECT_EQ(Write("^similarto^", plain), "<ul></ul>");
    EXPECT_EQ(Write("^if(^similarto)yes^else no^endif", plain), " no");
}

TEST_F(SimilarCloudTest, CloudWordsFallIntoFiveClassesByTheSquareRootOfTheirCounts) {
    Node* note = Note("x", "aa bb bb bb bb cc cc cc cc cc cc cc cc cc");
    Classes(note);
    // The counts 1, 4 and 9 have the roots 1, 2 and 3, so "bb" lies halfway and gets class 3 of 5.
    // By plain counts it would lie below the middle.
    EXPECT_EQ(Write("^cloud^", note), " <c1> aa </c1> <c3> bb </c3> <c5> cc </c5> ");
    // Words of one class share one pair of markup.
    Node* even = Note("y", "aa bb");
    Classes(even);
    // With equal counts there is no range to spread over, and the words take class 1.
    EXPECT_EQ(Write("^notecloud^", even), " <c1> aa bb </c1> ");
    EXPECT_EQ(Write("^cloud^", Make("Empty")), "");
}

TEST_F(SimilarCloudTest, SectionAndDocumentCloudsGatherWordsFromMoreNotes) {
    Node* section = Note("x", "alpha");
    Classes(section);
    Note("y", "beta", section);
    Note("z", "gamma");
    EXPECT_EQ(Write("^sectioncloud^", section), " <c1> alpha beta </c1> ");

    // The number keeps the words distinct when the letters repeat after 26: "worda0" and
    // "worda26". That gives more candidates than the 20 asked for.
    for (int i = 0; i < 30; ++i) Note("n", "word" + std::string(1, static_cast<char>('a' + i % 26)) + std::to_string(i));
    document->PrepareLynx();
    std::istringstream words(Write("^documentcloud(20)^", section));
    int count = 0;
    for (std::string word; words >> word;)
        if (word.front() != '<') ++count;
    EXPECT_EQ(count, 20);
}

}  // namespace
}  // namespace weft::test
