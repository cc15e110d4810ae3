#include "table/torvak.h"
#include "table/torvakprogram.h"

int main(int argc, char *argv[])
{
    RegisterFormClasses();
    return TorvakProgram(argc, argv);
}
