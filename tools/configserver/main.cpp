// quillfen-configserver: serves a remote settings file on 127.0.0.1 for trying
// out the game's remote configuration.
//
//   quillfen-configserver --settings FILE [--port N] [--path /config] [--quit-after SECONDS]
//
// Then run the game with --remote-config http://127.0.0.1:N/config.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/configserver/config_server.h"

// Turns the command line into server options, starts the server and blocks until it has stopped. A
// bad command line exits with 2, a port that cannot be bound with 1. Nothing here calls Stop
// before Wait returns, so without --quit-after the process runs until it is interrupted.
int main(int argc, char** argv) {
    Quillfen::Tools::ConfigServer::Options options;
    // Replaces the class default of 0 so that the address stays the same between runs; --port 0
    // still asks for a free port.
    options.port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last, without its value, matches no branch and ends in the usage text.
        const bool hasValue = i + 1 < argc;
        if (arg == "--settings" && hasValue) options.settingsFile = argv[++i];
        else if (arg == "--port" && hasValue) options.port = std::atoi(argv[++i]);
        else if (arg == "--path" && hasValue) options.path = argv[++i];
        else if (arg == "--quit-after" && hasValue) options.lifetimeSeconds = std::atof(argv[++i]);
        else {
            std::fprintf(stderr,
                         "usage: %s --settings FILE [--port N] [--path /config] [--quit-after SECONDS]\n", argv[0]);
            return 2;
        }
    }
    if (options.settingsFile.empty() || options.port < 0 || options.path.empty() || options.path[0] != '/') {
        std::fprintf(stderr, "%s: --settings FILE is required; the port must be 0 or more and the path begin with /\n",
                     argv[0]);
        return 2;
    }
    Quillfen::Tools::ConfigServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    std::printf("Serving %s at %s\n", options.settingsFile.c_str(), server.url().c_str());
    // Wait may block for long, and output to a pipe would otherwise sit in the buffer.
    std::fflush(stdout);
    server.Wait();
    return 0;
}
