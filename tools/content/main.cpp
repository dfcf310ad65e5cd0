// quillfen-content: tools over a content folder.
//
//   quillfen-content check DIR
//
// loads every content file of DIR the way the game does and prints each error
// as "file:line: message" (the line where one is known), then a summary.
// Exit status 0 when all is well, 1 with errors, 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/game_types.h"
#include "engine/reflect/type_info.h"
#include "tools/content/content_check.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "check") {
        std::fprintf(stderr, "usage: quillfen-content check DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[2];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "quillfen-content: %s: no such folder\n", argv[2]);
        return 2;
    }
    Engine::TypeRegistry types;
    Engine::RegisterGameTypes(types);
    const ContentTool::CheckReport report = ContentTool::CheckContentFolder(types, root);
    for (const ContentTool::Problem& problem : report.problems)
        std::printf("%s\n", ContentTool::Describe(problem).c_str());
    std::printf("%zu error%s in %d files checked\n", report.problems.size(), report.problems.size() == 1 ? "" : "s",
                report.filesChecked);
    return report.problems.empty() ? 0 : 1;
}
