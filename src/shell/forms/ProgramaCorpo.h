#pragma once
// The program body: the objects created at start-up, in this order, living until the program
// ends:
//   1. the main window TVestrelClinicaMenu (VestrelClinicaMenu), which touches no database;
//   2. the data module TDmClinica (DmClinica), which obtains the server address and connects,
//      reporting a failure in a message box without stopping start-up;
//   3. TAguardePanel (AguardePanel);
//   4. the archive data module TDataArquivo (DataArquivo);
//   5. TDadosFaturamento, when the billing area has registered it (FormRegistry::StartupSlot);
//   6. TSobre (Sobre);
//   7. TLoading (Loading);
//   8. TConfiguracoesAdicionais, when the archive area has registered it.
// run() is the whole program: the application, the objects above, the message loop.
#include <functional>

class TVestrelClinicaMenu;

namespace ProgramaCorpo {

// Creates the eight objects and returns the main window (not yet shown).
TVestrelClinicaMenu *createStartupObjects();
// Frees them, the main window first (the program's end).
void destroyStartupObjects();

// The program from start to end: the application in pt_BR with the program's error handler and
// style, the menu's forms registered (`registerForms`), the start-up objects created (under the
// wait message when connecting may take long: ConexaoInicialPodeDemorar), the main window shown, then the message loop until it closes. `beforeShow` sees
// the main window just before it is shown. Returns the loop's exit code.
int run(int argc, char **argv, const std::function<void()> &registerForms,
        const std::function<void(TVestrelClinicaMenu &)> &beforeShow = {});

} // namespace ProgramaCorpo
