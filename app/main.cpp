// The program's entry: the program body runs the whole program with the menu's forms registered.
#include "FormRegistrations.h"
#include "ProgramaCorpo.h"

int main(int argc, char **argv)
{
    return ProgramaCorpo::run(argc, argv, registerForms);
}
