#pragma once

class QCoreApplication;

// Brazilian Portuguese for the whole program, whatever the machine's LANG: the default
// locale (dates "dd/MM/yyyy", money "1.234,56") and Qt's own pt_BR translations, so that
// standard buttons read "Sim", "Não", "Cancelar".
namespace AppLocale {
void install(QCoreApplication &app);
} // namespace AppLocale
