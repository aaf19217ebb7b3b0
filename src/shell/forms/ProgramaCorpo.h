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
// The main window is shown as soon as it exists, so the login panel is on the screen at once;
// objects 2 to 8 follow, in their order, right after its first paint.
// run() is the whole program: the application, the objects above, the message loop.
#include <functional>

class TVestrelClinicaMenu;

namespace ProgramaCorpo {

// Frees them, the main window first (the program's end).
void destroyStartupObjects();

// Creates the main window and shows it (`beforeShow` sees it just before); objects 2 to 8 are
// created by the event loop right after the login panel's first paint (a second later when the
// window is not painted), under the wait message "Conectando ao banco de dados..." when
// connecting may take long (ConexaoInicialPodeDemorar). Returns the main window; null, after
// one error box that says why, when the local settings' folder or file may not be used
// (LocalSettings::secure(): a link, another user's, not a folder, or left open to others and
// cannot be closed), and nothing is made. The program's settings store is written after that
// check.
TVestrelClinicaMenu *start(const std::function<void(TVestrelClinicaMenu &)> &beforeShow = {});

// The program from start to end: the application in pt_BR with the program's error handler and
// style, the menu's forms registered (`registerForms`), start(beforeShow), then the message loop
// until the main window closes. Returns the loop's exit code (1 when start() refused).
int run(int argc, char **argv, const std::function<void()> &registerForms,
        const std::function<void(TVestrelClinicaMenu &)> &beforeShow = {});

} // namespace ProgramaCorpo
