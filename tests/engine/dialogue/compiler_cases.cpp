// The compiler's diagnostics: each source gives exactly these messages, at
// these places.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/function_library.h"
#include "tests/engine/dialogue/dialogue_fixture.h"

using namespace Engine::Dialogue;
using DialogueTest::CompileText;
using DialogueTest::Texts;

namespace {

// One script and all it should report. Each diagnostic is the full text "file:line:column:
// severity: message", in the order reported, and an empty list means that the script compiles
// without errors or warnings. The name also becomes the test's name, so it has to stay unique once
// its punctuation is replaced.
struct Case {
    const char* name;
    std::string source;
    std::vector<std::string> diagnostics;
};

// Builds the table on the first call, so it is ready whenever the suite below asks for it,
// whatever the order in which static objects are initialised.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"clean script", "title: A_O\n---\nhello\n<<jump B_K>>\n===\ntitle: B_K\n---\nbye\n===\n", {}},
        {"unterminated node", "title: A_O\n---\nhello\n",
         {"t.dialogue:1:1: error: node 'A_O' is not terminated: expected '==='"}},
        {"header without body marker", "title: A_O\n",
         {"t.dialogue:1:1: error: node header is not followed by '---'"}},
        {"header line without colon", "title A_O\n---\nx\n===\n",
         {"t.dialogue:1:1: error: expected a header line such as 'title: Name', or '---' to start the body",
          "t.dialogue:2:1: error: node has no 'title:' header"}},
        {"duplicate title", "title: A_O\n---\nx\n===\ntitle: A_O\n---\ny\n===\n",
         {"t.dialogue:5:8: error: duplicate node title 'A_O' (first defined at t.dialogue:1)"}},
        {"jump to unknown node", "title: A_O\n---\n<<jump Nowhere_O>>\n===\n",
         {"t.dialogue:3:8: error: jump to unknown node 'Nowhere_O'"}},
        {"visited unknown node", "title: A_O\n---\n<<if visited(\"Well_K\")>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:14: error: visited test of unknown node 'Well_K'"}},
        {"unknown function", "title: A_O\n---\n<<set $x to shout(1)>>\n===\n",
         {"t.dialogue:3:13: error: unknown function 'shout'"}},
        {"wrong argument count", "title: A_O\n---\n<<set $x to add(1)>>\n===\n",
         {"t.dialogue:3:13: error: wrong argument count: 'add' takes 2 arguments, given 1"}},
        {"wrong argument count of a statement", "title: A_O\n---\n<<note 1 2>>\n===\n",
         {"t.dialogue:3:3: error: wrong argument count: 'note' takes 1 argument, given 2"}},
        {"nothing returned used as a value", "title: A_O\n---\n<<set $x to note(1)>>\n===\n",
         {"t.dialogue:3:13: error: function 'note' returns nothing, so it cannot be used in an expression; call it as a statement: <<note ...>>"}},
        {"text minus number", "title: A_O\n---\n<<set $x to \"a\" - 1>>\n===\n",
         {"t.dialogue:3:17: error: type mismatch: cannot apply '-' to a text and a number"}},
        {"bool plus number", "title: A_O\n---\n<<set $x to true + 1>>\n===\n",
         {"t.dialogue:3:18: error: type mismatch: cannot apply '+' to a bool and a number"}},
        {"ordering a text and a number", "title: A_O\n---\n<<if \"a\" < 2>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:10: error: type mismatch: cannot apply '<' to a text and a number"}},
        {"comparing a number with a text", "title: A_O\n---\n<<if 3 == \"3\">>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:8: error: type mismatch: cannot apply '==' to a number and a text"}},
        {"argument of the wrong kind", "title: A_O\n---\n<<set $x to add(\"one\", 2)>>\n===\n",
         {"t.dialogue:3:13: error: type mismatch: argument 1 of 'add' must be a number, not a text"}},
        {"visited of a number", "title: A_O\n---\n<<set $x to visited(3)>>\n===\n",
         {"t.dialogue:3:13: error: type mismatch: argument 1 of 'visited' must be a text (a node title), not a number"}},
        {"variables are not proven", "title: A_O\n---\n<<set $x to $y - \"a\" + add($z, $w)>>\n===\n",
         {"t.dialogue:3:16: error: type mismatch: cannot apply '-' to a value and a text"}},
        {"unclosed command", "title: A_O\n---\n<<set $x to 1\n===\n",
         {"t.dialogue:3:1: error: command is not closed: expected '>>'"}},
        {"text after command", "title: A_O\n---\n<<stop>> now\n===\n",
         {"t.dialogue:3:9: error: unexpected text after '>>'"}},
        {"set without variable", "title: A_O\n---\n<<set x to 1>>\n===\n",
         {"t.dialogue:3:7: error: expected a variable after 'set', found a name"}},
        {"set without to", "title: A_O\n---\n<<set $x 1>>\n===\n",
         {"t.dialogue:3:10: error: expected 'to' or '=' after the variable"}},
        {"missing operand", "title: A_O\n---\n<<set $x to 1 +>>\n===\n",
         {"t.dialogue:3:16: error: expected a value, found the end of the command"}},
        {"unclosed parenthesis", "title: A_O\n---\n<<set $x to (1 + 2>>\n===\n",
         {"t.dialogue:3:19: error: expected ')' to close '(', found the end of the command"}},
        {"single equals in a condition", "title: A_O\n---\n<<if $x = 1>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:9: error: unexpected '=' in an expression (did you mean '=='?)"}},
        {"unclosed text", "title: A_O\n---\n<<note \"hi>>\n===\n",
         {"t.dialogue:3:1: error: command is not closed: expected '>>'"}},
        {"unknown character", "title: A_O\n---\n<<set $x to 1 # 2>>\n===\n",
         {"t.dialogue:3:15: error: unexpected character '#'"}},
        {"if without endif", "title: A_O\n---\n<<if true>>\nx\n===\n",
         {"t.dialogue:3:1: error: <<if>> is not closed: expected <<endif>>"}},
        {"endif without if", "title: A_O\n---\nx\n<<endif>>\n===\n",
         {"t.dialogue:4:1: error: <<endif>> without a matching <<if>>"}},
        {"elseif after else", "title: A_O\n---\n<<if true>>\na\n<<else>>\nb\n<<elseif false>>\nc\n<<endif>>\n===\n",
         {"t.dialogue:7:1: error: <<elseif>> after <<else>>"}},
        {"option without key", "title: A_O\n---\n->\n    x\n===\n",
         {"t.dialogue:3:1: error: an option needs a key after '->'"}},
        {"option with a command other than if", "title: A_O\n---\n-> yes <<stop>>\n===\n",
         {"t.dialogue:3:8: error: an option may only carry a condition: -> key <<if ...>>"}},
        {"command inside a line", "title: A_O\n---\nhello <<stop>>\n===\n",
         {"t.dialogue:3:7: error: a line cannot hold a command: put '<<' on a line of its own"}},
        {"bad title", "title: 9lives\n---\nx\n===\n",
         {"t.dialogue:1:8: error: node title '9lives' must start with a letter or '_' and hold only letters, digits, '_' and '.'"}},
        {"errors in two statements are both reported", "title: A_O\n---\n<<set $x to >>\n<<jump Gone_O>>\n===\n",
         {"t.dialogue:3:13: error: expected a value to set",
          "t.dialogue:4:8: error: jump to unknown node 'Gone_O'"}},
        {"unreachable node", "title: A_O\n---\nx\n===\ntitle: B_O\n---\ny\n===\n",
         {"t.dialogue:5:1: warning: node 'B_O' is unreachable: no <<jump>> leads to it from a start node (the first node of a file, or one tagged 'start')"}},
        {"a start tag makes a node reachable", "title: A_O\n---\nx\n===\ntitle: B_O\ntags: road start\n---\ny\n===\n", {}},
        {"unknown header", "title: A_O\nmood: grim\n---\nx\n===\n",
         {"t.dialogue:2:1: warning: unknown header 'mood' is ignored"}},
    };
    return cases;
}

class CompilerCase : public ::testing::TestWithParam<Case> {};

TEST_P(CompilerCase, GivesExactlyTheseDiagnostics) {
    FunctionLibrary library;
    std::vector<std::string> notes;
    // The cases count on this library having 'add' with two arguments and 'note' with one and no
    // result, and on 'shout' being absent.
    DialogueTest::AddTestFunctions(library, notes);
    const CompileResult result = CompileText(GetParam().source, &library);
    // Compares the whole list, so a further, missing or reordered message fails the case as much
    // as a wrong text does.
    EXPECT_EQ(Texts(result), GetParam().diagnostics);
    const bool errors = HasErrors(result.diagnostics);
    // Warnings alone must leave a program. The unreachable node and the unknown header are the
    // cases that check this side.
    EXPECT_EQ(result.program == nullptr, errors) << "a program exactly when there is no error";
}

INSTANTIATE_TEST_SUITE_P(EngineDialogueCompiler, CompilerCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "clean script" becomes "clean_script". Names that differ only in
                             // punctuation would collide, and duplicates are refused.
                             std::string name;
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(EngineDialogueCompiler, WarnsOfTitlesWithoutASpeakerEnding) {
    // Farmer is the file's first node and so a start node, but has no listed ending. Well_K has
    // the ending '_K', yet nothing jumps to it: the only jump leads the other way. Each node thus
    // earns exactly one warning.
    SourceFile file{"t.dialogue", "title: Farmer\n---\nx\n===\ntitle: Well_K\n---\ny\n<<jump Farmer>>\n===\n"};
    CompileOptions options;
    options.speakerEndings = {"_M", "_K", "_O"};
    // Compile takes a span of files, and the pointer with a length of 1 passes the single file as
    // such a span.
    const CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
    const std::vector<std::string> expected = {
        "t.dialogue:1:8: warning: node title 'Farmer' does not end in a speaker ending ('_M', '_K' or '_O')",
        "t.dialogue:5:1: warning: node 'Well_K' is unreachable: no <<jump>> leads to it from a start node (the first node of a file, or one tagged 'start')"};
    EXPECT_EQ(Texts(result), expected);
    EXPECT_TRUE(result.program) << "warnings do not keep a program from being made";
}

// Titles are shared by all files of one compilation, so the jump from a.dialogue to B_O is fine
// and only C_O is unknown. B_O would need no jump to be reachable, being the first node of its
// file.
TEST(EngineDialogueCompiler, NamesTheFileOfEachDiagnosticAcrossScripts) {
    const SourceFile files[] = {{"a.dialogue", "title: A_O\n---\n<<jump B_O>>\n===\n"},
                                {"b.dialogue", "title: B_O\n---\n<<jump C_O>>\n===\n"}};
    const CompileResult result = Compile(files, {});
    EXPECT_EQ(Texts(result), std::vector<std::string>{"b.dialogue:3:8: error: jump to unknown node 'C_O'"});
}

// Deep nesting and huge inputs: an error, never a stack overflow or a hang.
TEST(EngineDialogueCompiler, DeepNestingIsAnError) {
    // The parentheses are balanced, which leaves the depth as the only thing wrong with this
    // script.
    const std::string parens = "title: A_O\n---\n<<set $x to " + std::string(100000, '(') + "1" + std::string(100000, ')') + ">>\n===\n";
    std::string minus = "title: A_O\n---\n<<set $x to " + std::string(100000, '-') + "1>>\n===\n";
    std::string options = "title: A_O\n---\n";
    // Each option is indented one space more than the one before and so nests inside it, giving
    // 1000 levels in about half a megabyte of text.
    for (int i = 0; i < 1000; ++i) options += std::string(static_cast<std::size_t>(i), ' ') + "-> o\n";
    options += "===\n";
    std::string ifs = "title: A_O\n---\n";
    // The blocks are left open on purpose of depth alone: the limit of 64 is passed long before
    // the missing <<endif>> could matter.
    for (int i = 0; i < 5000; ++i) ifs += "<<if true>>\n";
    ifs += "===\n";
    // Holds pointers so that the large sources are not copied into the list.
    for (const std::string* source : std::vector<const std::string*>{&parens, &minus, &options, &ifs}) {
        const CompileResult result = CompileText(*source, nullptr);
        // The failure message below calls front(), which needs at least one diagnostic; ASSERT
        // leaves the test when there is none.
        ASSERT_FALSE(result.diagnostics.empty());
        bool deep = false;
        // Looks through all diagnostics, since the message about depth need not be the first or
        // the only one.
        for (const Diagnostic& d : result.diagnostics) deep |= d.message.find("nesting is too deep (more than 64 levels)") != std::string::npos;
        EXPECT_TRUE(deep) << result.diagnostics.front().Text();
        EXPECT_FALSE(result.program);
    }
}

TEST(EngineDialogueCompiler, RefusesAScriptOverTheSizeLimit) {
    // The text has no valid header either, yet only the size is reported: the limit is applied
    // before the script is parsed. The place is 1:1, as the complaint concerns the file as a
    // whole.
    SourceFile file{"big.dialogue", std::string(2000, 'x')};
    CompileOptions options;
    options.maxSourceBytes = 1000;
    const CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
    EXPECT_EQ(Texts(result), std::vector<std::string>{"big.dialogue:1:1: error: script is too large: 2000 bytes (the limit is 1000)"});
}

TEST(EngineDialogueCompiler, RecordsEveryTranslationKeyWithItsPlace) {
    const CompileResult result = CompileText("title: A_O\n---\nfarmer.hello\n-> farmer.yes\n    farmer.thanks\n===\n", nullptr);
    // The loop below reads through the program, so a failed compilation has to end the test here.
    ASSERT_TRUE(result.program);
    std::vector<std::string> keys;
    // A key stores a handle to its text, and the program's Text turns it back into characters.
    // Lines and options both give keys, in source order. The column is that of the key itself: 4
    // after "-> ", and 5 after four spaces of indentation.
    for (const KeyUse& k : result.program->keys)
        keys.push_back(std::string(result.program->Text(k.text)) + "@" + std::to_string(k.line) + ":" + std::to_string(k.column));
    EXPECT_EQ(keys, (std::vector<std::string>{"farmer.hello@3:1", "farmer.yes@4:4", "farmer.thanks@5:5"}));
}

}  // namespace
