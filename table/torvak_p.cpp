#include "table/torvakprogram.h"

int main(int argc, char *argv[])
{
    return TorvakProgram(argc, argv);
}
