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

// One row of the table: a script and everything the compiler has to say about it. A row with no
// diagnostics asserts that the script compiles without even a warning.
struct Case {
    // Becomes the test's name once everything but letters and digits is turned into '_', so two
    // names that differ only in punctuation or spaces would collide.
    const char* name;
    std::string source;
    // Full texts in the order they are reported: place, severity, message and code. They are
    // compared whole, so rewording a message in the compiler means changing its rows here.
    std::vector<std::string> diagnostics;
};

// The table is built on the first call and kept, so it does not depend on the order in which
// globals are initialised.
const std::vector<Case>& Cases() {
    // The first node of a file counts as a start node, so a row with a second node needs a jump, a
    // detour or a start tag to it, or must expect the unreachable warning. Type errors of an
    // operator are placed at the operator: in <<set $x to "a" - 1>> that is column 17. In the row
    // on variables not declared, $y, $z and $w are set only from each other, so their kind stays
    // unknown and just the text operand is wrong.
    static const std::vector<Case> cases = {
        {"clean script", "title: A_O\n---\nhello\n<<jump B_K>>\n===\ntitle: B_K\n---\nbye\n===\n", {}},
        {"unterminated node", "title: A_O\n---\nhello\n",
         {"t.dialogue:1:1: error: node 'A_O' is not terminated: expected '===' [D103]"}},
        {"header without body marker", "title: A_O\n",
         {"t.dialogue:1:1: error: node header is not followed by '---' [D102]"}},
        {"header line without colon", "title A_O\n---\nx\n===\n",
         {"t.dialogue:1:1: error: expected a header line such as 'title: Name', or '---' to start the body [D101]",
          "t.dialogue:2:1: error: node has no 'title:' header [D104]"}},
        {"duplicate title", "title: A_O\n---\nx\n===\ntitle: A_O\n---\ny\n===\n",
         {"t.dialogue:5:8: error: duplicate node title 'A_O' (first defined at t.dialogue:1) [D106]"}},
        {"jump to unknown node", "title: A_O\n---\n<<jump Nowhere_O>>\n===\n",
         {"t.dialogue:3:8: error: jump to unknown node 'Nowhere_O' [D301]"}},
        {"visited unknown node", "title: A_O\n---\n<<if visited(\"Well_K\")>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:14: error: visited test of unknown node 'Well_K' [D302]"}},
        {"unknown function", "title: A_O\n---\n<<set $x to shout(1)>>\n===\n",
         {"t.dialogue:3:13: error: unknown function 'shout' [D303]"}},
        {"wrong argument count", "title: A_O\n---\n<<set $x to add(1)>>\n===\n",
         {"t.dialogue:3:13: error: wrong argument count: 'add' takes 2 arguments, given 1 [D304]"}},
        {"wrong argument count of a statement", "title: A_O\n---\n<<note 1 2>>\n===\n",
         {"t.dialogue:3:3: error: wrong argument count: 'note' takes 1 argument, given 2 [D304]"}},
        {"nothing returned used as a value", "title: A_O\n---\n<<set $x to note(1)>>\n===\n",
         {"t.dialogue:3:13: error: function 'note' returns nothing, so it cannot be used in an expression; call it as a statement: <<note ...>> [D305]"}},
        {"text minus number", "title: A_O\n---\n<<set $x to \"a\" - 1>>\n===\n",
         {"t.dialogue:3:17: error: type mismatch: cannot apply '-' to a text and a number [D401]"}},
        {"bool plus number", "title: A_O\n---\n<<set $x to true + 1>>\n===\n",
         {"t.dialogue:3:18: error: type mismatch: cannot apply '+' to a bool and a number [D401]"}},
        {"ordering a text and a number", "title: A_O\n---\n<<if \"a\" < 2>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:10: error: type mismatch: cannot apply '<' to a text and a number [D401]"}},
        {"comparing a number with a text", "title: A_O\n---\n<<if 3 == \"3\">>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:8: error: type mismatch: cannot apply '==' to a number and a text [D401]"}},
        {"argument of the wrong kind", "title: A_O\n---\n<<set $x to add(\"one\", 2)>>\n===\n",
         {"t.dialogue:3:13: error: type mismatch: argument 1 of 'add' must be a number, not a text [D401]"}},
        {"visited of a number", "title: A_O\n---\n<<set $x to visited(3)>>\n===\n",
         {"t.dialogue:3:13: error: type mismatch: argument 1 of 'visited' must be a text (a node title), not a number [D401]"}},
        {"variables set but not declared are not proven",
         "title: A_O\n---\n<<set $y to $z>>\n<<set $z to $w>>\n<<set $w to $y>>\n<<set $x to $y - \"a\" + add($z, $w)>>\n===\n",
         {"t.dialogue:6:16: error: type mismatch: cannot apply '-' to a value and a text [D401]"}},
        {"unclosed command", "title: A_O\n---\n<<set $x to 1\n===\n",
         {"t.dialogue:3:1: error: command is not closed: expected '>>' [D201]"}},
        {"text after command", "title: A_O\n---\n<<stop>> now\n===\n",
         {"t.dialogue:3:9: error: unexpected text after '>>' [D202]"}},
        {"set without variable", "title: A_O\n---\n<<set x to 1>>\n===\n",
         {"t.dialogue:3:7: error: expected a variable after 'set', found a name [D203]"}},
        {"set without to", "title: A_O\n---\n<<set $x 1>>\n===\n",
         {"t.dialogue:3:10: error: expected 'to' or '=' after the variable [D203]"}},
        {"missing operand", "title: A_O\n---\n<<set $x to 1 +>>\n===\n",
         {"t.dialogue:3:16: error: expected a value, found the end of the command [D203]"}},
        {"unclosed parenthesis", "title: A_O\n---\n<<set $x to (1 + 2>>\n===\n",
         {"t.dialogue:3:19: error: expected ')' to close '(', found the end of the command [D203]"}},
        {"single equals in a condition", "title: A_O\n---\n<<declare $x = 1>>\n<<if $x = 1>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:4:9: error: unexpected '=' in an expression (did you mean '=='?) [D203]"}},
        {"unclosed text", "title: A_O\n---\n<<note \"hi>>\n===\n",
         {"t.dialogue:3:1: error: command is not closed: expected '>>' [D201]"}},
        {"unknown character", "title: A_O\n---\n<<set $x to 1 # 2>>\n===\n",
         {"t.dialogue:3:15: error: unexpected character '#' [D204]"}},
        {"if without endif", "title: A_O\n---\n<<if true>>\nx\n===\n",
         {"t.dialogue:3:1: error: <<if>> is not closed: expected <<endif>> [D207]"}},
        {"endif without if", "title: A_O\n---\nx\n<<endif>>\n===\n",
         {"t.dialogue:4:1: error: <<endif>> without a matching <<if>> [D208]"}},
        {"elseif after else", "title: A_O\n---\n<<if true>>\na\n<<else>>\nb\n<<elseif false>>\nc\n<<endif>>\n===\n",
         {"t.dialogue:7:1: error: <<elseif>> after <<else>> [D209]"}},
        {"option without key", "title: A_O\n---\n->\n    x\n===\n",
         {"t.dialogue:3:1: error: an option needs a key after '->' [D206]"}},
        {"option with a command other than if", "title: A_O\n---\n-> yes <<stop>>\n===\n",
         {"t.dialogue:3:8: error: an option may only carry <<if condition>>, <<once>> and <<fallback>> [D206]"}},
        {"command inside a line", "title: A_O\n---\nhello <<stop>>\n===\n",
         {"t.dialogue:3:7: error: a line cannot hold a command: put '<<' on a line of its own [D205]"}},
        {"bad title", "title: 9lives\n---\nx\n===\n",
         {"t.dialogue:1:8: error: node title '9lives' must start with a letter or '_' and hold only letters, digits, '_' and '.' [D105]"}},
        {"errors in two statements are both reported", "title: A_O\n---\n<<set $x to >>\n<<jump Gone_O>>\n===\n",
         {"t.dialogue:3:13: error: expected a value to set [D203]",
          "t.dialogue:4:8: error: jump to unknown node 'Gone_O' [D301]"}},
        {"unreachable node", "title: A_O\n---\nx\n===\ntitle: B_O\n---\ny\n===\n",
         {"t.dialogue:5:1: warning: node 'B_O' is unreachable: no <<jump>> or <<detour>> leads to it from a start node (the first node of a file, or one tagged 'start') [D307]"}},
        {"a start tag makes a node reachable", "title: A_O\n---\nx\n===\ntitle: B_O\ntags: road start\n---\ny\n===\n", {}},
        {"unknown command, with the nearest known name", "title: A_O\n---\n<<jum B_O>>\n===\ntitle: B_O\n---\nx\n===\n",
         {"t.dialogue:3:3: error: unknown command 'jum' (did you mean 'jump'?) [D211]",
          "t.dialogue:5:1: warning: node 'B_O' is unreachable: no <<jump>> or <<detour>> leads to it from a start node (the first node of a file, or one tagged 'start') [D307]"}},
        {"unknown command near a function", "title: A_O\n---\n<<nite \"x\">>\n===\n",
         {"t.dialogue:3:3: error: unknown command 'nite' (did you mean 'note'?) [D211]"}},
        {"unknown command with no name near it", "title: A_O\n---\n<<dance wildly>>\n===\n",
         {"t.dialogue:3:3: error: unknown command 'dance' [D211]"}},
        {"a command the presenter declared", "title: A_O\n---\n<<camera pan left>>\n===\n", {}},
        {"a command without a name", "title: A_O\n---\n<< \"pan\">>\n===\n",
         {"t.dialogue:3:4: error: expected a command name after '<<' [D203]"}},
        {"variable never declared nor set", "title: A_O\n---\n<<if $seen>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:3:6: error: variable '$seen' is never declared nor set (declare it: <<declare $seen = 0>>) [D402]"}},
        {"variable misspelt", "title: A_O\n---\n<<declare $apples = 3>>\n<<set $x to $aples - 1>>\n===\n",
         {"t.dialogue:4:13: error: variable '$aples' is never declared nor set (did you mean '$apples'?) [D402]"}},
        {"a declared text used as a number", "title: A_O\n---\n<<declare $name = \"Odo\">>\n<<set $x to $name - 1>>\n===\n",
         {"t.dialogue:4:19: error: type mismatch: cannot apply '-' to a text and a number [D401]"}},
        {"a declared number set to a text", "title: A_O\n---\n<<declare $apples = 3>>\n<<set $apples to \"many\">>\n===\n",
         {"t.dialogue:4:18: error: type mismatch: '$apples' is declared as a number (at t.dialogue:3), so it cannot be set to a text [D401]"}},
        {"a declared bool compared with a number", "title: A_O\n---\n<<declare $met = false>>\n<<if $met == 1>>\nx\n<<endif>>\n===\n",
         {"t.dialogue:4:11: error: type mismatch: cannot apply '==' to a bool and a number [D401]"}},
        {"a variable declared twice", "title: A_O\n---\n<<declare $a = 1>>\n<<declare $a = 2>>\n===\n",
         {"t.dialogue:4:11: error: variable '$a' is declared twice (first at t.dialogue:3) [D404]"}},
        {"a declaration of an expression", "title: A_O\n---\n<<declare $a = 1 + 2>>\n===\n",
         {"t.dialogue:3:18: error: a declaration's value must be a single value, not an expression [D405]"}},
        {"a declaration of another variable", "title: A_O\n---\n<<declare $a = $b>>\n===\n",
         {"t.dialogue:3:16: error: a declaration's value must be a number, a text, true or false (it gives the variable its kind), found a variable [D405]"}},
        {"declarations outside nodes and after their use", "title: A_O\n---\n<<set $x to $gold + $debt>>\n===\n<<declare $gold = 5>>\n<<declare $debt = -2>>\n", {}},
        {"a declaration outside nodes left open", "<<declare $gold = 5\ntitle: A_O\n---\nx\n===\n",
         {"t.dialogue:1:1: error: command is not closed: expected '>>' [D201]"}},
        {"detour to an unknown node", "title: A_O\n---\n<<detour Nowhere_O>>\n===\n",
         {"t.dialogue:3:10: error: detour to unknown node 'Nowhere_O' [D301]"}},
        {"detours that never return", "title: A_O\n---\n<<detour B_O>>\n===\ntitle: B_O\n---\nb\n<<detour A_O>>\n===\n",
         {"t.dialogue:8:10: error: these detours never return: 'A_O' -> 'B_O' -> 'A_O' [D306]"}},
        {"a node that detours to itself", "title: A_O\n---\n<<detour A_O>>\n===\n",
         {"t.dialogue:3:10: error: these detours never return: 'A_O' -> 'A_O' [D306]"}},
        {"a detour cycle broken by a condition or a jump",
         "title: A_O\n---\n<<if visited(\"B_O\")>>\n<<detour B_O>>\n<<endif>>\n===\ntitle: B_O\n---\n<<detour A_O>>\n===\n"
         "title: C_O\ntags: start\n---\n-> leave\n    <<jump A_O>>\n<<detour C_O>>\n===\n",
         {}},
        {"option marks in any order", "title: A_O\n---\n-> a <<once>> <<if true>>\n-> b <<if false>> <<once>>\n-> c <<fallback>>\n===\n", {}},
        {"an unknown option mark", "title: A_O\n---\n-> a <<sometimes>>\n===\n",
         {"t.dialogue:3:6: error: an option may only carry <<if condition>>, <<once>> and <<fallback>> [D206]"}},
        {"text between option marks", "title: A_O\n---\n-> a <<once>> soon\n===\n",
         {"t.dialogue:3:15: error: unexpected text after '>>' [D202]"}},
        {"line values", "title: A_O\n---\n<<declare $apples = 3>>\ncount.left {count = $apples - 1, who = \"Odo\"}\n===\n", {}},
        {"a line value without its name", "title: A_O\n---\ncount.left {3}\n===\n",
         {"t.dialogue:3:13: error: expected a value's name and '=' (as in {count = $apples}), found a number [D212]"}},
        {"a line value without '='", "title: A_O\n---\ncount.left {count 3}\n===\n",
         {"t.dialogue:3:19: error: expected a value's name and '=' (as in {count = $apples}), found a number [D212]"}},
        {"a line value given twice", "title: A_O\n---\ncount.left {count = 1, count = 2}\n===\n",
         {"t.dialogue:3:24: error: the line gives 'count' twice [D212]"}},
        {"line values not closed", "title: A_O\n---\ncount.left {count = 1\n===\n",
         {"t.dialogue:3:12: error: a line's values are not closed: expected '}' at the end of the line [D212]"}},
        {"line values run together", "title: A_O\n---\ncount.left {count = 1 who = 2}\n===\n",
         {"t.dialogue:3:23: error: expected ',' or '}' after a line's value, found a name [D203]"}},
        {"diagnostics are sorted by line whatever check finds them",
         "title: A_O\n---\n<<jump Gone_O>>\n<<set $x to 1 +>>\n<<declare $y = $z>>\n===\n",
         {"t.dialogue:3:8: error: jump to unknown node 'Gone_O' [D301]",
          "t.dialogue:4:16: error: expected a value, found the end of the command [D203]",
          "t.dialogue:5:16: error: a declaration's value must be a number, a text, true or false (it gives the variable its kind), found a variable [D405]"}},
        {"unknown header", "title: A_O\nmood: grim\n---\nx\n===\n",
         {"t.dialogue:2:1: warning: unknown header 'mood' is ignored [D107]"}},
    };
    // Hands out the stored table itself; callers get a reference that stays valid until the
    // program ends.
    return cases;
}

class CompilerCase : public ::testing::TestWithParam<Case> {};

// Runs once for each row of Cases(), with the test functions registered so that names such as
// 'add' and 'note' resolve.
TEST_P(CompilerCase, GivesExactlyTheseDiagnostics) {
    FunctionLibrary library;
    std::vector<std::string> notes;
    DialogueTest::AddTestFunctions(library, notes);
    const CompileResult result = CompileText(GetParam().source, &library);
    // Compares the whole lists: a missing, additional or reordered message fails just as a changed
    // one does.
    EXPECT_EQ(Texts(result), GetParam().diagnostics);
    const bool errors = HasErrors(result.diagnostics);
    // Warnings do not count as errors, so a row such as the unknown header must still give a
    // program, while a single error must leave the pointer null.
    EXPECT_EQ(result.program == nullptr, errors) << "a program exactly when there is no error";
}

INSTANTIATE_TEST_SUITE_P(EngineDialogueCompiler, CompilerCase, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest takes only letters, digits and '_' in a parameter's name
                             // and requires the names to be unique. "jump to unknown node" becomes
                             // jump_to_unknown_node.
                             std::string name;
                             // The cast is needed because std::isalnum is undefined for negative
                             // values, which a plain char can hold.
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(EngineDialogueCompiler, WarnsOfTitlesWithoutASpeakerEnding) {
    // Farmer is the first node, so it is reachable but lacks an ending. Well_K has a proper
    // ending, but its own jump to Farmer does not make Well_K reachable. Each node therefore draws
    // a different warning.
    SourceFile file{"t.dialogue", "title: Farmer\n---\nx\n===\ntitle: Well_K\n---\ny\n<<jump Farmer>>\n===\n"};
    CompileOptions options;
    // Turns the ending check on for this compilation. The message lists the endings in the order
    // given here.
    options.speakerEndings = {"_M", "_K", "_O"};
    // Compile takes a span of files, so the single file is passed as a span of length one. The
    // file has to outlive the call.
    const CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
    const std::vector<std::string> expected = {
        "t.dialogue:1:8: warning: node title 'Farmer' does not end in a speaker ending ('_M', '_K' or '_O') [D108]",
        "t.dialogue:5:1: warning: node 'Well_K' is unreachable: no <<jump>> or <<detour>> leads to it from a start node (the first node of a file, or one tagged 'start') [D307]"};
    EXPECT_EQ(Texts(result), expected);
    EXPECT_TRUE(result.program) << "warnings do not keep a program from being made";
}

TEST(EngineDialogueCompiler, NamesTheFileOfEachDiagnosticAcrossScripts) {
    // The jump in a.dialogue finds its target in b.dialogue, so titles are resolved over all the
    // files together. Only C_O exists in neither.
    const SourceFile files[] = {{"a.dialogue", "title: A_O\n---\n<<jump B_O>>\n===\n"},
                                {"b.dialogue", "title: B_O\n---\n<<jump C_O>>\n===\n"}};
    const CompileResult result = Compile(files, {});
    // The line is counted within b.dialogue, not on from the end of a.dialogue.
    EXPECT_EQ(Texts(result), std::vector<std::string>{"b.dialogue:3:8: error: jump to unknown node 'C_O' [D301]"});
}

// Deep nesting and huge inputs: an error, never a stack overflow or a hang.
TEST(EngineDialogueCompiler, DeepNestingIsAnError) {
    // Four ways to nest, each far beyond 64 levels: parentheses, unary minus, options inside
    // options and open <<if>> blocks. A recursive parser without a limit could exhaust the stack
    // on any of them.
    const std::string parens = "title: A_O\n---\n<<set $x to " + std::string(100000, '(') + "1" + std::string(100000, ')') + ">>\n===\n";
    std::string minus = "title: A_O\n---\n<<set $x to " + std::string(100000, '-') + "1>>\n===\n";
    std::string options = "title: A_O\n---\n";
    // Option number i is indented by i spaces, so each lies one level inside the one before it.
    // The last has 999 spaces in front.
    for (int i = 0; i < 1000; ++i) options += std::string(static_cast<std::size_t>(i), ' ') + "-> o\n";
    options += "===\n";
    std::string ifs = "title: A_O\n---\n";
    // These blocks are never closed, so the compiler meets both the depth limit and the end of the
    // node with blocks still open.
    for (int i = 0; i < 5000; ++i) ifs += "<<if true>>\n";
    ifs += "===\n";
    // Pointers spare a copy of the long strings. The strings are locals of this test and outlive
    // the loop.
    for (const std::string* source : std::vector<const std::string*>{&parens, &minus, &options, &ifs}) {
        const CompileResult result = CompileText(*source, nullptr);
        // An ASSERT, because front() below must not be called on an empty list.
        ASSERT_FALSE(result.diagnostics.empty());
        bool deep = false;
        // Looks through the whole list, since this test does not fix how many other messages come
        // along. The exact output is checked in ABlockTooDeepIsOneErrorWithoutACascade.
        for (const Diagnostic& d : result.diagnostics) deep |= d.message.find("nesting is too deep (more than 64 levels)") != std::string::npos;
        EXPECT_TRUE(deep) << result.diagnostics.front().Text();
        EXPECT_FALSE(result.program);
    }
}

// Compiles one script under chosen limits, without a function library, and gives back just the
// texts of the diagnostics. The file is always called t.dialogue, which the expected places rely
// on.
std::vector<std::string> CompileWith(const std::string& text, int maxDepth, int maxErrors) {
    SourceFile file{"t.dialogue", text};
    CompileOptions options;
    options.maxDepth = maxDepth;
    options.maxErrors = maxErrors;
    return Texts(Compile(std::span<const SourceFile>(&file, 1), options));
}

// Builds a script with count balanced <<if>> blocks around one line. The header takes two lines,
// so block number n opens on line n + 2. With a limit of d the first block too deep is number d +
// 1, on line d + 3.
std::string NestedIfs(int count) {
    std::string text = "title: A_O\n---\n";
    for (int i = 0; i < count; ++i) text += "<<if true>>\n";
    text += "x\n";
    for (int i = 0; i < count; ++i) text += "<<endif>>\n";
    return text + "===\n";
}

// One nesting error, at the first block too deep, and none about the lines it left unread.
TEST(EngineDialogueCompiler, ABlockTooDeepIsOneErrorWithoutACascade) {
    EXPECT_EQ(CompileWith(NestedIfs(2), 1, 100),
              std::vector<std::string>{"t.dialogue:4:1: error: nesting is too deep (more than 1 levels) [D210]"});
    EXPECT_EQ(CompileWith(NestedIfs(100000), 64, 100),
              std::vector<std::string>{"t.dialogue:67:1: error: nesting is too deep (more than 64 levels) [D210]"});
    const std::string options = "title: A_O\n---\n-> a\n    -> b\n        x\n    <<endif>>\n===\n";
    EXPECT_EQ(CompileWith(options, 1, 100),
              (std::vector<std::string>{"t.dialogue:4:5: error: nesting is too deep (more than 1 levels) [D210]",
                                        "t.dialogue:6:5: error: <<endif>> without a matching <<if>> [D208]"}))
        << "a real stray clause after the skipped block is still reported";
}

TEST(EngineDialogueCompiler, StopsAfterTheErrorLimit) {
    // With a limit of 1 the first error is reported as usual. The second one is replaced by the
    // closing message, at the place where that second error was found.
    EXPECT_EQ(CompileWith("title: A_O\n---\n<<jum>>\n<<jum>>\n===\n", 64, 1),
              (std::vector<std::string>{"t.dialogue:3:3: error: unknown command 'jum' (did you mean 'jump'?) [D211]",
                                        "t.dialogue:4:3: error: too many errors (1): the check stops here [D111]"}));
    std::string many = "title: A_O\n---\n";
    for (int i = 0; i < 100000; ++i) many += "<<stop now>>\n";
    const std::vector<std::string> texts = CompileWith(many + "===\n", 64, 100);
    // The 100 errors allowed and the closing message. An ASSERT, since the indexes 99 and 100 are
    // read next.
    ASSERT_EQ(texts.size(), 101u);
    EXPECT_EQ(texts[99], "t.dialogue:102:8: error: expected '>>' after 'stop', found a name [D203]");
    EXPECT_EQ(texts[100], "t.dialogue:103:8: error: too many errors (100): the check stops here [D111]");
}

// Unlike Case, it has room for exactly one diagnostic, because a script that is not valid UTF-8 is
// expected to give one message and no more.
struct EncodingCase {
    const char* name;
    // Raw bytes, not necessarily valid text, which is why a failure prints the case's name
    // instead.
    std::string text;
    std::string diagnostic;
};

TEST(EngineDialogueCompiler, BytesThatAreNotUtf8AreAnErrorAtTheirPlace) {
    // Several of these texts are not proper scripts either, yet only the encoding is reported, so
    // that check comes before any parsing. The place and the byte named are those where the broken
    // sequence starts: after "ab" that is column 3. When adding rows, remember that a \x escape
    // swallows every hex digit that follows it, so the next character must not be one of 0-9 or
    // a-f.
    const std::vector<EncodingCase> cases = {
        {"a lone byte", "\xFF", "t.dialogue:1:1: error: the script is not UTF-8: byte 0xFF does not begin a character here (save the file as UTF-8) [D110]"},
        {"a Latin-1 letter in a line", "title: A_O\n---\nsm\xF8rrebr\xF8\xD8\n===\n",
         "t.dialogue:3:3: error: the script is not UTF-8: byte 0xF8 does not begin a character here (save the file as UTF-8) [D110]"},
        {"a continuation byte first", "title: A_O // \x80\n", "t.dialogue:1:15: error: the script is not UTF-8: byte 0x80 does not begin a character here (save the file as UTF-8) [D110]"},
        {"an overlong slash", "x\n\xC0\xAF", "t.dialogue:2:1: error: the script is not UTF-8: byte 0xC0 does not begin a character here (save the file as UTF-8) [D110]"},
        {"a surrogate", "ab\xED\xA0\x80", "t.dialogue:1:3: error: the script is not UTF-8: byte 0xED does not begin a character here (save the file as UTF-8) [D110]"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "t.dialogue:1:1: error: the script is not UTF-8: byte 0xF4 does not begin a character here (save the file as UTF-8) [D110]"},
        {"cut off at the end", "title: A_O\n---\nx \xE2\x82", "t.dialogue:3:3: error: the script is not UTF-8: byte 0xE2 does not begin a character here (save the file as UTF-8) [D110]"},
    };
    // The row with the Latin-1 letter holds three bad bytes but expects one message, so this also
    // checks that the compiler stops at the first.
    for (const EncodingCase& c : cases)
        EXPECT_EQ(CompileWith(c.text, 64, 100), std::vector<std::string>{c.diagnostic}) << c.name;
    // The counterpart to the rows above: well-formed characters of each longer length must pass
    // without any message, so the check cannot simply refuse every byte above 0x7F.
    EXPECT_EQ(CompileWith("title: A_O\n---\nk\xC3\xB8kken \xE2\x82\xAC \xF0\x9F\x8D\x9E\n===\n", 64, 100), std::vector<std::string>{})
        << "two, three and four byte characters are fine";
}

TEST(EngineDialogueCompiler, LongNamesAreNotComparedForSuggestions) {
    // Two names of a million letters, one slip apart: comparing them whole would take a trillion steps.
    const std::string name(1000000, 'a');
    const std::vector<std::string> texts =
        CompileWith("title: A_O\n---\n<<set $" + name + " to 1>>\n<<set $x to $" + name + "b>>\n===\n", 64, 100);
    // The first <<set>> is correct, so only the use of the longer name is reported. An ASSERT,
    // because texts[0] is read below.
    ASSERT_EQ(texts.size(), 1u);
    // Checking the start and the end separately keeps a failure readable: an EXPECT_EQ would print
    // texts of millions of characters. The substr limits the output for the same reason.
    EXPECT_TRUE(texts[0].starts_with("t.dialogue:4:13: error: variable '$aaaa")) << texts[0].substr(0, 80);
    // The message ends with the advice to declare the variable, which is what appears when no
    // similar name is offered. The long name is given in full, without being cut.
    EXPECT_TRUE(texts[0].ends_with("' is never declared nor set (declare it: <<declare $" + name + "b = 0>>) [D402]"));
}

TEST(EngineDialogueCompiler, RefusesAScriptOverTheSizeLimit) {
    // The text has no title and no body either. Only the size is reported, so the limit is applied
    // before the script is parsed.
    SourceFile file{"big.dialogue", std::string(2000, 'x')};
    CompileOptions options;
    // Lowered for this test, so that 2000 bytes are enough to pass it.
    options.maxSourceBytes = 1000;
    const CompileResult result = Compile(std::span<const SourceFile>(&file, 1), options);
    EXPECT_EQ(Texts(result), std::vector<std::string>{"big.dialogue:1:1: error: script is too large: 2000 bytes (the limit is 1000) [D109]"});
}

TEST(EngineDialogueCompiler, RecordsEveryTranslationKeyWithItsPlace) {
    // Covers the three places a key can stand here: a line, an option and a line inside that
    // option.
    const CompileResult result = CompileText("title: A_O\n---\nfarmer.hello\n-> farmer.yes\n    farmer.thanks\n===\n", nullptr);
    // An ASSERT, since the program is dereferenced right below and is null after an error.
    ASSERT_TRUE(result.program);
    std::vector<std::string> keys;
    // A key use stores a handle to its text, which the program's Text() turns back into
    // characters. Joining key, line and column into one string lets a single comparison check the
    // content, the places and the order.
    for (const KeyUse& k : result.program->keys)
        keys.push_back(std::string(result.program->Text(k.text)) + "@" + std::to_string(k.line) + ":" + std::to_string(k.column));
    // The columns point at the key and not at the start of its line: farmer.yes is at 4 because
    // "-> " comes before it, and farmer.thanks at 5 because of its four spaces.
    EXPECT_EQ(keys, (std::vector<std::string>{"farmer.hello@3:1", "farmer.yes@4:4", "farmer.thanks@5:5"}));
}

}  // namespace
