#pragma once
// What the clinic form and the branch form share: the logo's "Imagem" and "Remover", the
// postal-code lookup on Enter in the CEP box, and the list colour of a deactivated branch.
//
//   ClinicaComum::carregaLogomarca(ds);       // "Imagem": picks a file, loads it (while editing)
//   ClinicaComum::removeLogomarca(ds);        // "Remover": asks, then null logo and a blank type
//   ClinicaComum::ligaCep(editCEP, this, [this] { consultaCep(); });  // Enter in the box
//   ClinicaComum::consultaCep(ds, campos);    // the lookup itself
#include <QString>
#include <functional>

class Dataset;
class QLineEdit;
class QObject;
class QWidget;

namespace ClinicaComum {

// What a blank logo type holds.
inline const QString TipoEmBranco = QStringLiteral(" ");

// "Imagem": the open-picture dialog; a cancelled dialog does nothing; a file of at most
// 1,000,000 bytes goes into Cli_Logomarca with Cli_Logomarca_Tipo "jpeg"; a larger one is
// refused with "A imagem tem mais de 1 megabyte.". A file that cannot be read throws AppError
// (the default error box) and loads nothing. Does nothing unless the row is being edited or
// inserted.
void carregaLogomarca(Dataset *ds);
// "Remover": "Deseja remover a logomarca?"; on Yes Cli_Logomarca null, Cli_Logomarca_Tipo a
// blank. Does nothing unless the row is being edited or inserted.
void removeLogomarca(Dataset *ds);

// Runs `acao` (guarded) when Enter or Return is pressed in the box.
void aoTeclarEnter(QLineEdit *box, QObject *context, std::function<void()> acao);

// The controls the postal-code lookup reads and moves to.
struct CamposCep
{
    QLineEdit *cep;      // the CEP box (its text, trimmed, is asked)
    QLineEdit *endereco; // the lookup runs only while it is empty
    QLineEdit *numero;   // gets the focus after a filled address
};

// The lookup of the clinic and branch forms, on the row being edited of `ds` (columns
// Cli_Endereco, Cli_Comp, Cli_Bairro, Cli_Cidade, Cli_Estado). Only when the address box is
// empty. A failed request: "CEP não encontrado", then "Erro: " and its text. "erro" true:
// "CEP não encontrado" (error icon). An answer that is not JSON: "CEP não encontrado". An
// address: the five columns are filled and the focus goes to the number; a value longer than
// its column is refused with a message and nothing is filled. Never throws for the service's
// answers.
void consultaCep(Dataset *ds, const CamposCep &campos);

} // namespace ClinicaComum
