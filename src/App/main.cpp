#include "ProgramEntry.h"

int main(int argc, char** argv)
{
    return RunOrvaneProgram(argc, argv);
}
