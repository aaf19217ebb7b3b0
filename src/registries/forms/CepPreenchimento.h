#pragma once
// The postal-code lookup of the registry forms, installed in one call: Enter in the CEP box asks
// the service (CepConsulta) and fills the address columns of the row being edited
// (<prefixo>Endereco, Comp, Bairro, Cidade, Estado), then moves the focus to the number.
//
//   CepPreenchimento::instala(m_base, {editPac_CEP, editPac_Num, QStringLiteral("Pac_")});
//   CepPreenchimento::instala(m_base, {editCEP, editNum, QStringLiteral("Cli_"), editEndereco},
//                             CepPreenchimento::Estilo::Clinica);
//
// Nothing is asked unless the row is being edited and its address is still empty, nor when no
// service is set. Never throws for the service's answers.
#include <QString>

class CadastroBase;
class QLineEdit;

namespace CepPreenchimento {

struct Campos
{
    QLineEdit *cep;    // the CEP box
    QLineEdit *numero; // gets the focus after a filled address
    QString prefixo;   // of the address columns: "Pac_", "For_", "Cli_"
    // When given, the lookup runs only while this box is empty (what the clinic forms read);
    // otherwise while the row's <prefixo>Endereco is.
    QLineEdit *endereco = nullptr;
};

enum class Estilo {
    // Patients and suppliers: the CEP box's input goes into the row with the address; an
    // unknown CEP or an answer that is not JSON: "CEP não encontrado" (error icon); a value
    // longer than its column (80, 10, 50, 40, 2) is an error.
    Cadastro,
    // The clinic and its branches: an answer that is not JSON is only information; the widths
    // are the columns' own; a value too long is a warning.
    Clinica,
};

// Enter in `campos.cep` runs consulta().
void instala(CadastroBase *base, const Campos &campos, Estilo estilo = Estilo::Cadastro);
// The lookup itself.
void consulta(CadastroBase *base, const Campos &campos, Estilo estilo = Estilo::Cadastro);

} // namespace CepPreenchimento
