// The program as app/main.cpp starts it, linked as the program is, that prints "painted" at the
// login panel's first paint and then ends: what the start-up bench launches and times.
#include "FirstPaint.h"
#include "FormRegistrations.h"
#include "ProgramaCorpo.h"
#include "frmVestrelClinicaMenu.h"

#include <QFrame>

#include <optional>

int main(int argc, char **argv)
{
    std::optional<FirstPaint> mark;
    return ProgramaCorpo::run(argc, argv, registerForms,
                              [&](TVestrelClinicaMenu &mainForm) { mark.emplace(mainForm.PanLogin); });
}
