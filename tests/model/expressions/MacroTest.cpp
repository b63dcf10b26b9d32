#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"
#include "model/document/MacroList.h"

namespace weft {
namespace {

struct Expansion {
    std::vector<std::string> call;  // the macro's name, then the arguments
    std::string expected;
};

TEST(Macros, ExpandPlaceholdersWithTheirArguments) {
    MacroList macros;
    macros.Add("pair", "[$1|$2]");
    macros.Add("self", "$0!");
    macros.Add("high", "a$7b$07c");
    macros.Add("dot", "$3.x");
    macros.Add("escapes", R"(\$1 \\ \" \' \q end\)");
    macros.Add("twelve", "<$12>");
    macros.Add("dollars", "$x costs $");
    macros.Add("doubled", "$$1");
    macros.Add("escapedAfter", R"($\$1)");
    std::vector<std::string> eleven{"twelve"};
    for (int i = 1; i <= 11; ++i) eleven.push_back("a" + std::to_string(i));
    std::vector<std::string> twelve = eleven;
    twelve.push_back("last");

    for (Expansion const& c : std::vector<Expansion>{
             {{"pair", "a", "b"}, "[a|b]"},
             {{"pair", "a"}, "[a|]"},              // a missing low placeholder vanishes
             {{"pair", "", "b"}, "[b|]"},          // an empty argument moves the later ones up
             {{"pair", "a;b"}, "[a|b]"},           // a list gives one argument per item
             {{"pair", "\"q\"", "'r'"}, "[q|r]"},  // enclosing quotes are dropped
             {{"pair", "$2", "x"}, "[$2|x]"},      // arguments are not expanded again
             {{"self"}, "self!"},
             {{"high"}, "a$7b$7c"},  // a high one stays, in plain decimal
             {{"dot"}, "$3.x"},      // so does one followed by a full stop
             {{"escapes", "v"}, R"($1 \ " ' \q end\)"},
             {eleven, "<$12>"},
             {twelve, "<last>"},
             {{"dollars"}, "$x costs $"},
             // A dollar sign takes the byte after it along, whatever that byte is.
             {{"doubled", "y"}, "$$1"},
             {{"escapedAfter", "y"}, R"($\y)"},
             {{" 'pair' ", "a", "b"}, "[a|b]"},  // the name is trimmed of blanks and quotes
             {{"unknown", "a"}, ""},
             {{}, ""},
         })
        EXPECT_EQ(macros.Expand(c.call), c.expected) << ::testing::PrintToString(c.call);
}

TEST(Macros, ReadAndWriteTheirSection) {
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse("<macros><macro name=\"b\">one\ntwo</macro><macro name=\"a\">x &amp; y</macro>"
                     "<other name=\"a\">later &lt;</other></macros>"));
    MacroList macros;
    macros.Add(reader.GetRoot());
    EXPECT_EQ(macros.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(macros.Get("a"), "later <");  // any child counts, and the last of a name wins
    EXPECT_EQ(macros.Get("b"), "one\rtwo");
    macros.Add("c", "line\rnext \"q\">\x01");
    macros.erase("b");

    XMLWriter writer;
    macros.ToXML(writer);
    EXPECT_EQ(writer.Result(),
              "<macros >\n<macro name=\"a\" >later &lt;</macro>\n"
              "<macro name=\"c\" >line&#13;next &quot;q&quot;&gt;</macro>\n</macros>\n");
}

}  // namespace
}  // namespace weft
