// What scripts compute: expressions, the readings of values, and the flow of a
// dialogue through conditions, options, jumps, visits and stops, played on a
// real world by the runner.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/dialogue/execution.h"
#include "engine/dialogue/visit_record.h"
#include "engine/log/log.h"
#include "tests/engine/dialogue/dialogue_fixture.h"

using namespace Engine;
using namespace Engine::Dialogue;

namespace {

// The expression is pasted into a set command, so quotes inside it belong to the script.
struct ExpressionCase {
    std::string expression;
    Value expected;
};

// Puts the kind before the text, because the text alone cannot tell the number 4 from the text
// "4".
std::string Show(const Value& v) { return std::string(KindName(v.Kind())) + " " + v.AsText(); }

// Each expression is assigned to $r in a script of its own and read back from the store, so
// compiling, evaluating and storing are covered together.
TEST(EngineDialogueRuntime, EvaluatesExpressions) {
    // Arithmetic reads other kinds as numbers: $b is true and counts as 1, so $b + 1 is 2; $digits
    // holds the text 3, so $digits - 1 is 2; $s holds hi, which reads as 0, so $s - 1 is -1. Plus
    // joins text when either side is text. Equality does not convert, so 4 and "4" differ, and a
    // variable with no stored value equals null. The operators "and" and "or" give a bool, not one
    // of their operands.
    const std::vector<ExpressionCase> cases = {
        {"1 + 2 * 3", Value(7.0f)},
        {"(1 + 2) * 3", Value(9.0f)},
        {"7 % 3", Value(1.0f)},
        {"-2 - -3", Value(1.0f)},
        {"10 / 4", Value(2.5f)},
        {"2 - 3 - 4", Value(-5.0f)},
        {"\"a\" + \"b\"", Value("ab")},
        {"\"n=\" + $n", Value("n=4")},
        {"\"x\" + true", Value("xtrue")},
        {"$n + \"\"", Value("4")},
        {"$b + 1", Value(2.0f)},
        {"$digits - 1", Value(2.0f)},
        {"$s - 1", Value(-1.0f)},
        {"$n == 4", Value(true)},
        {"$s == \"hi\"", Value(true)},
        {"$n == \"4\"", Value(false)},
        {"$n != $digits", Value(true)},
        {"$missing == null", Value(true)},
        {"$n == null", Value(false)},
        {"\"b\" > \"a\"", Value(true)},
        {"\"apple\" <= \"apples\"", Value(true)},
        {"$n >= 4 and $n < 5", Value(true)},
        {"not $b or false", Value(false)},
        {"true and $missing", Value(false)},
        {"$s or 0", Value(true)},
        {"0 and $never", Value(false)},
        {"add(2, 3) * 2", Value(10.0f)},
        {"flag() and not false", Value(true)},
        {"visited(\"A_O\")", Value(false)},
        {"visited_count(\"Other_O\") + 1", Value(3.0f)},
        {"visited(\"Other_O\")", Value(true)},
    };
    for (const ExpressionCase& c : cases) {
        // Other_O never runs: it sets the variables the store holds, so scripts may read them untyped.
        DialogueTest::Stage stage("title: A_O\n---\n<<set $r to " + c.expression + ">>\n===\ntitle: Other_O\ntags: start\n---\n"
                                  "<<set $n to 0>>\n<<set $s to 0>>\n<<set $b to 0>>\n<<set $digits to 0>>\n"
                                  "<<set $missing to 0>>\n<<set $never to 0>>\n===\n");
        // Values go in after the script is loaded and before it plays. $missing and $never are
        // left out, so they read as null although Other_O has set commands for them.
        stage.store->SetValue("$n", Value(4.0f));
        stage.store->SetValue("$s", Value("hi"));
        stage.store->SetValue("$b", Value(true));
        stage.store->SetValue("$digits", Value("3"));
        // Two visits are recorded without playing Other_O, so visited_count plus 1 gives 3. A_O
        // has not been left yet while it runs, so visited is still false for it.
        stage.player->VisitedNodes().Set("Other_O", 2);
        stage.PlayToEnd("A_O");
        EXPECT_EQ(Show(stage.store->GetValue("$r")), Show(c.expected)) << c.expression;
    }
}

TEST(EngineDialogueRuntime, DivisionByZeroGivesZeroAndIsReported) {
    for (const char* expression : {"1 / 0", "5 % 0"}) {
        // A new sink for each expression keeps the report of the first from satisfying the checks
        // of the second.
        CapturingLogSink log;
        DialogueTest::Stage stage(std::string("title: A_O\n---\n<<set $r to ") + expression + ">>\n===\n");
        stage.PlayToEnd("A_O");
        // The result is stored as a number like any other, so the script carries on with 0.
        EXPECT_EQ(Show(stage.store->GetValue("$r")), "Number 0") << expression;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "t.dialogue:3:")) << expression;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "by zero gives 0 (node 'A_O')")) << expression;
    }
}

// One value and what each of its three conversions must return.
struct Reading {
    Value value;
    float number;
    std::string text;
    bool boolean;
};

TEST(EngineDialogueRuntime, ReadsEveryKindAsNumberTextAndBool) {
    // Text reads as a number only if the whole of it is one, with spaces around it allowed: " 12.5
    // " gives 12.5, but "7 apples" gives 0 and not 7. Its bool reading asks whether it is empty,
    // so "7 apples" is true although its number is 0. Null prints as "null" but reads as 0 and
    // false.
    const std::vector<Reading> readings = {
        {Value(2.5f), 2.5f, "2.5", true},
        {Value(0.0f), 0, "0", false},
        {Value(0.1f), 0.1f, "0.1", true},
        {Value(-3.0f), -3, "-3", true},
        {Value(true), 1, "true", true},
        {Value(false), 0, "false", false},
        {Value(" 12.5 "), 12.5f, " 12.5 ", true},
        {Value("7 apples"), 0, "7 apples", true},
        {Value(""), 0, "", false},
        {Value(), 0, "null", false},
    };
    for (const Reading& r : readings) {
        // Exact comparison works because the expected numbers are the same float values, such as
        // 0.1f, or parse without rounding, such as 12.5.
        EXPECT_EQ(r.value.AsNumber(), r.number) << Show(r.value);
        EXPECT_EQ(r.value.AsText(), r.text) << Show(r.value);
        EXPECT_EQ(r.value.AsBool(), r.boolean) << Show(r.value);
    }
    // NaN compares unequal to zero, so a bare test against zero would call it true.
    EXPECT_FALSE(Value(std::nanf("")).AsBool());
}

// The choices are indices into the options shown, not those written, and are used up in order, one
// for each option set.
struct FlowCase {
    const char* name;
    std::string script;
    std::vector<int> choices;
    std::vector<std::string> journal;
};

// Compares whole journals, so an extra call fails a case as surely as a lost one. A set with no
// option to show makes no Options entry, and a function called as a statement makes no Command
// entry.
TEST(EngineDialogueRuntime, PlaysTheFlowOfADialogue) {
    // A title after NodeComplete is where play goes next, also on the way back from a detour; an
    // empty one means the dialogue ends. Where option a is hidden the set shows b|c, so choice 1
    // means c although c is third in the script. In the visited case the first pass finds no
    // visit, plays first, sees a count of 0 and jumps. Leaving the node adds the visit, so the
    // second pass plays again, sees 1 and runs to the end.
    const std::vector<FlowCase> cases = {
        {"lines, then the node ends the dialogue", "title: A_O\n---\na\nb c\n===\n", {},
         {"DialogStarted", "Line a @A_O", "Line b c @A_O", "NodeComplete ", "DialogComplete"}},
        {"a jump completes the node with the next one's title",
         "title: A_O\n---\na\n<<jump B_K>>\nnever\n===\ntitle: B_K\n---\nb\n===\n", {},
         {"DialogStarted", "Line a @A_O", "NodeComplete B_K", "Line b @B_K", "NodeComplete ", "DialogComplete"}},
        {"if, elseif and else take the first true branch",
         "title: A_O\n---\n<<set $x to 2>>\n<<if $x == 1>>\none\n<<elseif $x == 2>>\ntwo\n<<elseif $x > 0>>\npositive\n<<else>>\nother\n<<endif>>\nafter\n===\n", {},
         {"DialogStarted", "Line two @A_O", "Line after @A_O", "NodeComplete ", "DialogComplete"}},
        {"nested ifs", "title: A_O\n---\n<<if true>>\n<<if false>>\nno\n<<else>>\nyes\n<<endif>>\n<<endif>>\n===\n", {},
         {"DialogStarted", "Line yes @A_O", "NodeComplete ", "DialogComplete"}},
        {"the chosen option's body runs, then what follows the set",
         "title: A_O\n---\nask\n-> yes\n    said.yes\n-> no\n    said.no\n    more.no\nafter\n===\n", {1},
         {"DialogStarted", "Line ask @A_O", "Options yes|no", "Line said.no @A_O", "Line more.no @A_O", "Line after @A_O",
          "NodeComplete ", "DialogComplete"}},
        {"an option whose condition is false is left out, and indices count the shown ones",
         "title: A_O\n---\n-> a <<if false>>\n    got.a\n-> b\n    got.b\n-> c <<if 1 < 2>>\n    got.c\n===\n", {1},
         {"DialogStarted", "Options b|c", "Line got.c @A_O", "NodeComplete ", "DialogComplete"}},
        {"a set with no option available is skipped",
         "title: A_O\n---\n-> a <<if false>>\n    got.a\nafter\n===\n", {},
         {"DialogStarted", "Line after @A_O", "NodeComplete ", "DialogComplete"}},
        {"options nest inside options",
         "title: A_O\n---\n-> a\n    -> a1\n        got.a1\n    -> a2\n        got.a2\n    back.in.a\n-> b\nend\n===\n", {0, 1},
         {"DialogStarted", "Options a|b", "Options a1|a2", "Line got.a2 @A_O", "Line back.in.a @A_O", "Line end @A_O",
          "NodeComplete ", "DialogComplete"}},
        {"stop ends the dialogue at once", "title: A_O\n---\n-> leave\n    bye\n    <<stop>>\n    never\nnever.either\n===\n", {0},
         {"DialogStarted", "Options leave", "Line bye @A_O", "NodeComplete ", "DialogComplete"}},
        {"comments end at the line's end and are not part of keys",
         "// about the node\ntitle: A_O // the title\n---\nkey.one   // \"Hello there.\"\n-> key.two <<if true>> // a choice\n<<note \"a // b\">>\n===\n", {0},
         {"DialogStarted", "Line key.one @A_O", "Options key.two", "NodeComplete ", "DialogComplete"}},
        {"a command reaches the presenter with its text", "title: A_O\n---\n<<camera shake 2 \"hard\">>\n===\n", {},
         {"DialogStarted", "Command camera shake 2 \"hard\"", "NodeComplete ", "DialogComplete"}},
        {"a function called as a statement is not presented", "title: A_O\n---\n<<note \"hi\">>\n<<note(\"there\")>>\nx\n===\n", {},
         {"DialogStarted", "Line x @A_O", "NodeComplete ", "DialogComplete"}},
        {"a node visited before is known as visited; a node counts once it is left",
         "title: A_O\n---\n<<if visited(\"A_O\")>>\nagain\n<<else>>\nfirst\n<<endif>>\n<<if visited_count(\"A_O\") < 1>>\n<<jump A_O>>\n<<endif>>\n===\n", {},
         {"DialogStarted", "Line first @A_O", "NodeComplete A_O", "Line again @A_O", "NodeComplete ", "DialogComplete"}},
        {"a line's values are computed when it is reached",
         "<<declare $apples = 3>>\ntitle: A_O\n---\napples.left {count = $apples, who = \"Odo\", ok = $apples > 2}\n"
         "<<set $apples to $apples - 1>>\napples.left {count = $apples, who = \"Odo\" + \"!\", ok = $apples > 2}\nplain\n===\n", {},
         {"DialogStarted", "Line apples.left @A_O {count=3, who=Odo, ok=true}", "Line apples.left @A_O {count=2, who=Odo!, ok=false}",
          "Line plain @A_O", "NodeComplete ", "DialogComplete"}},
        {"a declared variable reads as its declared value until it is set",
         "title: A_O\n---\n<<declare $coins = 5>>\n<<declare $name = \"Odo\">>\nsay {n = $coins, who = $name}\n<<set $coins to 1>>\nsay {n = $coins}\n===\n", {},
         {"DialogStarted", "Line say @A_O {n=5, who=Odo}", "Line say @A_O {n=1}", "NodeComplete ", "DialogComplete"}},
        {"a once-only option is gone after it was taken",
         "title: A_O\n---\n-> ask <<once>>\n    asked\n-> leave\n    <<stop>>\n<<jump A_O>>\n===\n", {0, 0},
         {"DialogStarted", "Options ask|leave", "Line asked @A_O", "NodeComplete A_O", "Options leave", "NodeComplete ", "DialogComplete"}},
        {"a fallback shows only when every other option is hidden",
         "title: A_O\n---\n-> a <<if false>>\n-> b <<fallback>>\n    fell.back\n-> c <<fallback>> <<if false>>\n===\n", {0},
         {"DialogStarted", "Options b", "Line fell.back @A_O", "NodeComplete ", "DialogComplete"}},
        {"a fallback is left out while another option shows",
         "title: A_O\n---\n-> nothing <<fallback>>\n-> a\n    got.a\n===\n", {0},
         {"DialogStarted", "Options a", "Line got.a @A_O", "NodeComplete ", "DialogComplete"}},
        {"once-only options used up leave the fallback",
         "title: A_O\n---\n-> ask <<once>>\n    asked\n-> nothing.left <<fallback>>\n    <<stop>>\n<<jump A_O>>\n===\n", {0, 0},
         {"DialogStarted", "Options ask", "Line asked @A_O", "NodeComplete A_O", "Options nothing.left", "NodeComplete ",
          "DialogComplete"}},
        {"a detour runs the node and comes back after it",
         "title: A_O\n---\nbefore\n<<detour B_K>>\nafter\n===\ntitle: B_K\n---\ninside\n===\n", {},
         {"DialogStarted", "Line before @A_O", "NodeComplete B_K", "Line inside @B_K", "NodeComplete A_O", "Line after @A_O",
          "NodeComplete ", "DialogComplete"}},
        {"a jump inside a detour goes on there, and its end returns",
         "title: A_O\n---\n<<detour B_K>>\nback\n===\ntitle: B_K\n---\n<<jump C_O>>\n===\ntitle: C_O\n---\nin.c\n===\n", {},
         {"DialogStarted", "NodeComplete B_K", "NodeComplete C_O", "Line in.c @C_O", "NodeComplete A_O", "Line back @A_O",
          "NodeComplete ", "DialogComplete"}},
        {"a stop inside a detour ends the dialogue",
         "title: A_O\n---\n<<detour B_K>>\nnever\n===\ntitle: B_K\n---\nbye\n<<stop>>\n===\n", {},
         {"DialogStarted", "NodeComplete B_K", "Line bye @B_K", "NodeComplete ", "DialogComplete"}},
    };
    for (const FlowCase& c : cases) {
        DialogueTest::Stage stage(c.script);
        // The constructor loads the script without playing it, so the queue can still be filled
        // here.
        stage.presenter->choices.assign(c.choices.begin(), c.choices.end());
        stage.PlayToEnd("A_O");
        // PlayToEnd also returns at its frame limit, so the end is checked apart from the journal.
        EXPECT_FALSE(stage.player->IsRunning()) << c.name;
        EXPECT_EQ(stage.presenter->journal, c.journal) << c.name;
    }
}

TEST(EngineDialogueRuntime, ATakenOnceOnlyOptionStaysGoneInLaterDialoguesThroughTheVisitRecord) {
    DialogueTest::Stage stage("title: A_O\n---\n-> ask <<once>>\n-> leave\n===\n");
    // Both plays choose index 0. The first takes ask; the second no longer shows ask, so 0 is then
    // leave.
    stage.presenter->choices = {0, 0};
    stage.PlayToEnd("A_O");
    stage.PlayToEnd("A_O");
    // Each play writes four entries: DialogStarted, Options, NodeComplete and DialogComplete. The
    // second play's option set is therefore at 4 + 1 = 5.
    EXPECT_EQ(stage.presenter->journal[1], "Options ask|leave");
    EXPECT_EQ(stage.presenter->journal[5], "Options leave");
    // The taken option is counted under the node title, a # and the option's key, in the same
    // record as the node visits, which lasts from one play to the next.
    EXPECT_EQ(stage.player->VisitedNodes().Count("A_O#ask"), 1) << "saved with the visits";
}

TEST(EngineDialogueRuntime, DetoursNestedTooDeepEndTheDialogueWithAnError) {
    CapturingLogSink log;
    // A_O detours into itself. The declare command must not reset $depth on each run, or it would
    // stay at 1 and never show the nesting. The bound of 1000 ends the recursion even if the depth
    // limit did not.
    DialogueTest::Stage stage("title: A_O\n---\n<<declare $depth = 0>>\n<<set $depth to $depth + 1>>\n<<if $depth < 1000>>\n"
                              "    <<detour A_O>>\n<<endif>>\nafter\n===\n");
    stage.PlayToEnd("A_O");
    EXPECT_FALSE(stage.player->IsRunning());
    // The first run and the 32 nested ones each add 1, so $depth is 33 when the next detour is
    // refused.
    EXPECT_EQ(stage.store->GetValue("$depth").AsNumber(), static_cast<float>(Execution::kMaxDetourDepth + 1));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "t.dialogue:6:14: detours are nested more than 32 deep; the dialogue ends (node 'A_O')"));
    EXPECT_EQ(stage.presenter->journal.back(), "DialogComplete");
    // The waiting runs are dropped, not returned to, so none of them reaches the line after its
    // detour.
    EXPECT_EQ(std::count(stage.presenter->journal.begin(), stage.presenter->journal.end(), "Line after @A_O"), 0);
}

TEST(EngineDialogueRuntime, FunctionStatementsGetTheirArguments) {
    // Without parentheses the rest of the command is the argument, so "met " + $who is joined
    // before the call, and note -1 passes minus one instead of subtracting.
    DialogueTest::Stage stage("title: A_O\n---\n<<set $who to \"farmer\">>\n<<note \"met \" + $who>>\n<<note(add(1, 2))>>\n<<note -1>>\n===\n");
    stage.PlayToEnd("A_O");
    EXPECT_EQ(stage.notes, (std::vector<std::string>{"met farmer", "3", "-1"}));
}

TEST(EngineDialogueRuntime, CountsVisitsInTheRecordInFirstVisitOrder) {
    DialogueTest::Stage stage("title: A_O\n---\n<<jump B_O>>\n===\ntitle: B_O\n---\nx\n===\n");
    stage.PlayToEnd("A_O");
    stage.PlayToEnd("A_O");
    stage.PlayToEnd("B_O");
    // Two plays of A_O leave both nodes twice because of the jump, and the play from B_O adds its
    // third visit. A_O is listed first because it was left first.
    const std::vector<std::pair<std::string, int>> expected = {{"A_O", 2}, {"B_O", 3}};
    EXPECT_EQ(stage.player->VisitedNodes().Entries(), expected);
}

TEST(EngineDialogueRuntime, AReplacedVisitRecordIsTheOneScriptsSee) {
    DialogueTest::Stage stage("title: A_O\n---\n<<if visited(\"B_O\")>>\nseen\n<<endif>>\n===\ntitle: B_O\ntags: start\n---\nx\n===\n");
    VisitRecord saved;
    saved.Set("B_O", 1);
    // Assigns through the returned reference, after the script was compiled, so visited has to
    // read the record at play time.
    stage.player->VisitedNodes() = saved;
    stage.PlayToEnd("A_O");
    // Entry 0 is DialogStarted. B_O has not been played, so this line can come only from the
    // assigned record.
    EXPECT_EQ(stage.presenter->journal[1], "Line seen @A_O");
}

}  // namespace
