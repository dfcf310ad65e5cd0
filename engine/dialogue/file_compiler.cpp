// One script file: node by node, its header lines, then its body up to "===".
// Declarations outside nodes were read before (declarations.cpp).
#include <algorithm>

#include "engine/dialogue/compile_context.h"
#include "engine/dialogue/source_text.h"

namespace Engine::Dialogue {

namespace {

// Blanks after "<<" are trimmed first, so "<< declare ...>>" counts too. No closing ">>" is asked
// for here: an unclosed declaration still counts as one, and TopLevelDeclaration reports it
// instead of Node taking it for a header line.
bool IsDeclaration(std::string_view trimmed) {
    return trimmed.starts_with("<<") && FirstWord(Trim(trimmed.substr(2))) == "declare";
}

// All steps share one reader, and each leaves it on the last line it used, so reader.Number() and
// ColumnOf refer to that line. Errors go to ctx and reading carries on.
class FileCompiler {
public:
    FileCompiler(CompileContext& ctx, std::string_view text) : ctx(ctx), reader(text) {}

    // A line seen by this loop lies outside nodes, because Node reads on through its own "===".
    // Whatever is neither blank nor a declaration is therefore taken as the first header line of a
    // node.
    void Compile() {
        while (reader.Next()) {
            const std::string_view t = Trim(WithoutComment(reader.Current()));
            if (t.empty()) continue;
            if (IsDeclaration(t)) TopLevelDeclaration(t);
            else Node(t);
        }
    }

private:
    // titleLine stays 0 until a "title" line is read, which is how Node knows whether to report at
    // the title or at the node's first line.
    struct Header {
        std::string title;
        int titleLine = 0, titleColumn = 0;
        std::vector<std::string> tags;
    };

    /// A declaration outside nodes: its inside was read with all declarations; here only its shape.
    void TopLevelDeclaration(std::string_view t) {
        const std::size_t close = FindClose(t, 0);
        // npos has to be ruled out before close + 2 is used, since the sum would wrap round to 1.
        if (close == std::string_view::npos)
            ctx.Error(DiagnosticCode::UnclosedCommand, reader.Number(), ColumnOf(t), "command is not closed: expected '>>'");
        else if (!Trim(t.substr(close + 2)).empty())
            ctx.Error(DiagnosticCode::TextAfterCommand, reader.Number(), ColumnOf(t) + static_cast<int>(close + 2), "unexpected text after '>>'");
    }

    // Works by pointer distance, so `part` must be a view into the reader's current line, not a
    // copy or a view of an earlier line. Text that starts four bytes into the line gives column 5.
    int ColumnOf(std::string_view part) const { return 1 + static_cast<int>(part.data() - reader.Current().data()); }

    void HeaderLine(std::string_view text, Header& header) {
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            ctx.Error(DiagnosticCode::BadHeaderLine, reader.Number(), ColumnOf(text),
                      "expected a header line such as 'title: Name', or '---' to start the body");
            return;
        }
        // Only the first colon splits the line, so a value may hold more of them: "tags: mood:sad"
        // gives the single tag "mood:sad".
        const std::string_view key = Trim(text.substr(0, colon));
        const std::string_view value = Trim(text.substr(colon + 1));
        if (key == "title") {
            // Stored even when ValidTitle refuses it below, so later messages can still name the
            // node. A second "title" line replaces the first.
            header.title = std::string(value);
            header.titleLine = reader.Number();
            header.titleColumn = ColumnOf(value);
            if (!ValidTitle(value))
                ctx.Error(DiagnosticCode::BadTitle, reader.Number(), header.titleColumn,
                          "node title '" + header.title + "' must start with a letter or '_' and hold only letters, digits, '_' and '.'");
        } else if (key == "tags") {
            std::string_view rest = value;
            // `rest` starts with a non-blank on each round, so no empty tag is added. For "a  b"
            // the first round takes "a" and trims the remainder to "b"; the second finds no blank,
            // takes "b" whole and ends the loop.
            while (!rest.empty()) {
                const std::size_t space = rest.find_first_of(" \t");
                header.tags.emplace_back(rest.substr(0, space));
                rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
            }
        } else {
            ctx.Warn(DiagnosticCode::UnknownHeader, reader.Number(), ColumnOf(text), "unknown header '" + std::string(key) + "' is ignored");
        }
    }

    /// The header lines from `first` to "---"; false when the script ends before it.
    bool ReadHeader(std::string_view first, Header& header) {
        // Kept before reading on, so a missing "---" is reported at the node's first line and not
        // at the end of the script.
        const int headerLine = reader.Number();
        // When `first` is already "---" the loop does not run and the header stays empty; Node
        // then reports the missing title.
        for (std::string_view text = first; text != "---";) {
            HeaderLine(text, header);
            do {
                if (!reader.Next()) {
                    ctx.Error(DiagnosticCode::HeaderWithoutBody, headerLine, 1, "node header is not followed by '---'");
                    return false;
                }
                text = Trim(WithoutComment(reader.Current()));
            } while (text.empty());
        }
        return true;
    }

    /// The body lines up to "==="; false when the script ends before it.
    bool ReadBody(std::vector<BodyLine>& body) {
        while (reader.Next()) {
            const std::string_view current = reader.Current();
            const std::string_view trimmed = Trim(WithoutComment(current));
            // Compared after trimming, so an indented "===" also ends the body. Without one, the
            // lines of the next node are read as body too, up to its "===".
            if (trimmed == "===") return true;
            if (trimmed.empty()) continue;
            BodyLine b;
            b.text = trimmed;
            b.line = reader.Number();
            b.column = ColumnOf(trimmed);
            // A tab moves to the next multiple of 4: from 2 it gives (2 / 4 + 1) * 4 = 4, from 4
            // it gives 8. Indent thus differs from column, which counts a tab as one.
            for (std::size_t k = 0; k < current.size() && (current[k] == ' ' || current[k] == '\t'); ++k)
                b.indent = current[k] == '\t' ? (b.indent / 4 + 1) * 4 : b.indent + 1;
            body.push_back(b);
        }
        return false;
    }

    // Must run before Node appends the node, because the index entry is made from the current size
    // of program.nodes.
    void CheckTitle(const Header& h) {
        // A repeated title keeps its index entry on the first node. The later node is still
        // compiled and stored, but cannot be found by title.
        if (auto it = ctx.program.nodeIndex.find(h.title); it != ctx.program.nodeIndex.end()) {
            const Dialogue::Node& first = ctx.program.nodes[it->second];
            ctx.Error(DiagnosticCode::DuplicateTitle, h.titleLine, h.titleColumn,
                      "duplicate node title '" + h.title + "' (first defined at " + ctx.program.files[first.file] + ":" +
                          std::to_string(first.line) + ")");
            return;
        }
        // The position the node is about to get: with three nodes stored, it is 3. Node has to
        // append exactly this node next.
        ctx.program.nodeIndex.emplace(h.title, static_cast<std::uint32_t>(ctx.program.nodes.size()));
        const std::vector<std::string>& endings = ctx.options.speakerEndings;
        if (endings.empty() || std::any_of(endings.begin(), endings.end(), [&](const std::string& e) { return h.title.ends_with(e); }))
            return;
        std::string list;
        // Joins the endings for reading: three of them come out as "'_a', '_b' or '_c'".
        for (std::size_t k = 0; k < endings.size(); ++k)
            list += (k ? (k + 1 == endings.size() ? " or " : ", ") : "") + ("'" + endings[k] + "'");
        ctx.Warn(DiagnosticCode::NoSpeakerEnding, h.titleLine, h.titleColumn,
                 "node title '" + h.title + "' does not end in a speaker ending (" + list + ")");
    }

    /// Reads one node whose first header line is `first`.
    void Node(std::string_view first) {
        const int headerLine = reader.Number();
        Header header;
        if (!ReadHeader(first, header)) return;
        const int bodyLine = reader.Number();
        std::vector<BodyLine> body;
        const bool terminated = ReadBody(body);
        const std::string shown = header.title.empty() ? std::string("(untitled)") : header.title;
        const int place = header.titleLine ? header.titleLine : headerLine;
        if (!terminated) ctx.Error(DiagnosticCode::Unterminated, place, 1, "node '" + shown + "' is not terminated: expected '==='");
        if (header.title.empty()) ctx.Error(DiagnosticCode::NoTitle, bodyLine, 1, "node has no 'title:' header");
        else CheckTitle(header);
        // Qualified because plain Node names the method inside this class.
        Dialogue::Node node;
        node.title = header.title;
        node.tags = std::move(header.tags);
        node.file = ctx.file;
        node.line = static_cast<std::uint32_t>(place);
        // Taken before CompileBody is handed the same code vector, so it marks where this node's
        // code begins.
        node.start = static_cast<std::uint32_t>(ctx.program.code.size());
        CompileBody(ctx, node.title, body, ctx.program.code);
        // Appended only after its body is compiled. Until then nodeIndex may already hold the
        // title while program.nodes has no such element, so nothing called from CompileBody may
        // follow that index.
        ctx.program.nodes.push_back(std::move(node));
    }

    CompileContext& ctx;
    LineReader reader;
};

}  // namespace

// Nodes are added to ctx.program and marked with ctx.file, so the caller must set ctx.file first.
void CompileFile(CompileContext& ctx, std::string_view text) { FileCompiler(ctx, text).Compile(); }

}  // namespace Engine::Dialogue
