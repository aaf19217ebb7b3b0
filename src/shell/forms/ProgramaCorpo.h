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
// The main window is shown by the caller (app/main.cpp) when the message loop starts.
class TVestrelClinicaMenu;

namespace ProgramaCorpo {

// Creates the eight objects and returns the main window (not yet shown).
TVestrelClinicaMenu *createStartupObjects();
// Frees them, the main window first (the program's end).
void destroyStartupObjects();

} // namespace ProgramaCorpo
