#include <cstdio>
#include <string>
#include <vector>

#include "src/app/CommandLine.h"
#include "src/app/GameApp.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = Tindrel::CommandLine::Parse(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tindrel: %s\n%s", parsed.error.c_str(), Tindrel::CommandLine::Usage());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(Tindrel::CommandLine::Usage(), stdout);
        return 0;
    }
    return Tindrel::GameApp(parsed.options).Run();
}
