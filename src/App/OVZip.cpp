// OVZip -d <archive> <folder>: unpacks a zip archive into the folder, over
// the system's unzip, and answers its exit status (2 for a wrong call, 127
// when unzip cannot be run). The update installer runs it beside the
// program; arguments pass as they are, never through a shell.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A name starting with "-" would read as an option.
std::string AsOperand(const char* path)
{
    std::string operand = path;
    if (!operand.empty() && operand[0] == '-')
        operand.insert(0, "./");
    return operand;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::strcmp(argv[1], "-d") != 0 || argv[2][0] == '\0' || argv[3][0] == '\0') {
        std::fprintf(stderr, "usage: OVZip -d <archive> <folder>\n");
        return 2;
    }
    std::string archive = AsOperand(argv[2]);
    std::string folder = argv[3];
    // Quiet, and files already there are replaced without a question.
    char program[] = "unzip";
    char quiet[] = "-q";
    char overwrite[] = "-o";
    char into[] = "-d";
    char* arguments[] = {program, quiet, overwrite, archive.data(), into, folder.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0)
        return 127;
    if (child == 0) {
        ::execvp(program, arguments);
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return 127;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
