#pragma once
// A compiled set of scripts: every node's code in one instruction list, and
// the texts the code refers to. Jumps inside the code are relative to the
// instruction that makes them, so pieces of code can be built apart and joined.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/dialogue/value.h"

namespace Engine::Dialogue {

/// Lets maps keyed by std::string be searched with a string_view, without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};
template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

enum class Op : std::uint8_t {
    PushNumber,       ///< number
    PushString,       ///< a: text index
    PushBool,         ///< a: 0 or 1
    PushNull,
    PushVariable,     ///< a: text index of the variable's name; b: its declaration + 1 (0: not declared)
    Store,            ///< a: text index of the variable's name; pops the value
    Pop,
    Negate,
    Not,
    ToBool,           ///< replaces the top value by its bool reading
    Binary,           ///< a: BinaryOp
    Call,             ///< a: function slot, b: argument count; pushes the result when c is 1
    Visited,          ///< pops a node title, pushes whether it was visited
    VisitedCount,     ///< pops a node title, pushes its visit count
    JumpIfFalse,      ///< pops; offset when false
    JumpIfFalseKeep,  ///< short-circuit 'and': jumps keeping the value when false, else pops
    JumpIfTrueKeep,   ///< short-circuit 'or': jumps keeping the value when true, else pops
    Goto,             ///< offset
    Line,             ///< a: text index of the line's key; pops its b values, named from lineValueNames[offset...]
    AddOption,        ///< a: text index of the option's key; offset to its body; c: 1 for a fallback
    ShowOptions,      ///< presents the options added since the last set; goes on at the chosen body
    Command,          ///< a: text index of the command
    JumpNode,         ///< a: node index
    Detour,           ///< a: node index; runs it, then goes on after this instruction; c: 1 when no condition guards it
    Mark,             ///< a: text index of a taken once-only option's mark, recorded as a visit
    Stop,
    EndNode,
};

enum class BinaryOp : std::uint8_t { Add, Subtract, Multiply, Divide, Modulo, Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

struct Instruction {
    Op op = Op::Pop;         ///< What it does.
    std::uint8_t c = 0;      ///< Call: 1 when the result is kept; AddOption: 1 for a fallback; Detour: 1 when unconditional.
    std::uint16_t b = 0;     ///< Call: argument count; Line: value count; PushVariable: declaration + 1.
    std::uint32_t a = 0;     ///< A text, node or function index, or a BinaryOp.
    std::int32_t offset = 0; ///< Jumps: target minus this instruction's index; Line: first of its names in Program::lineValueNames.
    float number = 0;        ///< PushNumber.
    std::uint32_t line = 0;    ///< Source line, for messages at run time.
    std::uint32_t column = 0;  ///< Source column.
};

struct Node {
    std::string title;              ///< Unique over the program.
    std::vector<std::string> tags;  ///< From the header's "tags:" line.
    std::uint32_t file = 0;         ///< Index into Program::files.
    std::uint32_t line = 0;         ///< Line of the "title:" header.
    std::uint32_t start = 0;        ///< First instruction of the body.
};

/// Where a translation key is used, for checks against the translation tables.
struct KeyUse {
    std::uint32_t text = 0;  ///< Text index of the key.
    std::uint32_t file = 0;  ///< Index into Program::files.
    std::uint32_t line = 0;  ///< 1-based line.
    std::uint32_t column = 0;  ///< 1-based column of the key's first character.
    std::vector<std::uint32_t> values;  ///< Text indices of the names of the values a line gives its translation.
};

/// A variable a script or the host declared, with the value it reads as until it is set.
struct Declaration {
    std::string name;  ///< With its "$".
    Value initial;     ///< Its kind is the variable's kind.
};

struct Program {
    std::vector<std::string> files;                       ///< Script names, as given to the compiler.
    std::vector<Node> nodes;                              ///< In source order.
    TextMap<std::uint32_t> nodeIndex;  ///< Title to index into nodes.
    std::vector<Instruction> code;
    std::vector<std::shared_ptr<const std::string>> texts;  ///< Keys, commands, names and literals.
    std::vector<std::string> functions;                   ///< Function slots: names looked up when a run starts.
    std::vector<KeyUse> keys;                             ///< Every line and option key, in source order.
    std::uint32_t maxStack = 0;                           ///< Deepest value stack any expression needs.
    std::uint32_t maxOptions = 0;                         ///< Largest option set.
    std::vector<std::uint32_t> lineValueNames;            ///< Text indices of line value names, in runs per line.
    std::uint32_t maxLineValues = 0;                      ///< Most values any line gives.
    std::vector<Declaration> declarations;                ///< Declared variables: the host's, then the scripts'.

    std::string_view Text(std::uint32_t index) const { return *texts[index]; }
    /// The node titled `title`, or -1.
    std::int64_t FindNode(std::string_view title) const;
};

}  // namespace Engine::Dialogue
