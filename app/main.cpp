// The program's entry: the program body runs the whole program with the menu's forms registered.
#include "FormRegistrations.h"
#include "ProgramBody.h"

int main(int argc, char **argv)
{
    return ProgramBody::run(argc, argv, registerForms);
}
