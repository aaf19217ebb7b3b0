#pragma once
// The field edits of page "Cabeçalho" of both SP/SADT editors. The items are a table (the
// component clicked, the items leading to it, the kind of edit, the column, the limit, the log
// text); each kind runs through the shared edit mechanism (GuiaEdicao) and every write is one
// GuiaAlteracao change of the shown guide. A guide in a lot is refused on both sides before
// anything opens, and again inside the write. A cancelled prompt, a closed picker or dialog and a
// "Não" write nothing.
//
//   SADTEdicao::registra(*this, [this](const GuiaAlteracao::Calculo &c) { return altera(c); });
#include "GuiaEdicao.h"
#include "FaixaData.h"
#include "GuiaConsultaRegras.h"
#include "GuiaRegras.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;
class TGuiaSPSADTEditorV400;

namespace SADTEdicao {

// --- number rules (pure) ---------------------------------------------------------------------------

// The three numbers the operator's SP/SADT rule row ("E") governs.
enum class Numero { Operadora, Principal, Senha };

// The first refusal of the number's rules for the trimmed text, empty when accepted. Only with
// the number's digits-only flag on: every character 0-9 (an empty text fails), then the maximum
// length when its flag is on, then the minimum length when its flag is on.
QString falhaNumero(Numero numero, const QString &texto, const GuiaRegras::Restricoes &r);

// --- date ranges (pure) ----------------------------------------------------------------------------

enum class Data { ValidadeSenha, Autorizacao, Solicitacao };

using Faixa = FaixaData::Faixa;

// The date prompt's proposal and range. referencia: the appointment's date (clinic side) or the
// guide's attendance date (billing side); atendimento: the guide's DataAtendimento; atual: the
// column's stored date (null when empty); hoje: today. An empty reference is today; the proposal
// is always within the range.
Faixa faixaData(Data data, const QDate &referencia, const QDate &atendimento, const QDate &atual, const QDate &hoje);

// "A validade da senha só poderá ser informada após preencher o campo senha."
QString mensagemSemSenha();

// --- the item table --------------------------------------------------------------------------------

enum class Tipo {
    Prompt,       // input prompt (numbers, social name)
    Data,         // date prompt
    Seletor,      // coded-value picker, clinical indication, observation memo
    Paciente,     // the patient registry
    Solicitante,  // the requesting doctor and specialty
    Executante,   // the contracted executant register
    TipoCobranca, // the charge-kind switch
    RecemNato,    // Yes/No question
    Carater,      // Yes/No question
};

struct Item
{
    QString objeto;       // objectName given to the component clicked (value "DBTextN", caption "LabelN")
    bool noValor = true;  // the component is the value (else the caption) of the first item
    QStringList itens;    // the names (view columns) of the items whose caption or value lead to the edit
    Tipo tipo = Tipo::Prompt;
    QString coluna; // the column written (the main one for the dialogs)
    QString log;    // the action text of the log line
    int limite = 0; // prompts: longest text accepted
    // pickers: the dialog, its unit global, and whether an empty answer changes nothing
    std::function<QDialog *(QWidget *)> cria;
    QString *global = nullptr;
    bool vazioNaoAltera = false;
};

// The table of one side (the billing side names the provider number's caption "Label28").
const QList<Item> &itens(bool faturamento);

// The prompt of an item of kind Prompt (caption, text, limit, column, log; uniqueness of the
// provider number; the number rules with the given row; the main-guide number writes an empty text).
GuiaEdicao::Prompt prompt(const Item &item, const GuiaRegras::Restricoes &r);

// The charge of the requester's choice on the locked guide: the requesting contracted party and
// professional; the executant too, unless the guide is billed by a cooperative ("O"). medico: the
// chosen doctor (Med_Nome, Med_CRMTabTISS, Med_CRMNum), uf: its TISS state code, cbo: the specialty.
GuiaAlteracao::Calculo calculoSolicitante(const GuiaConsultaRegras::Clinica &clinica, const QSqlRecord &medico,
                                          const QString &uf, const QString &cbo);

// The executant chosen in the register (nomeContratado, codigoOperadoraCNPJ, cnesContratado).
GuiaAlteracao::Calculo calculoExecutante(const QString &nome, const QString &codigo, const QString &cnes);

// The type of attendance, after its own line: a code other than "04" empties a consultation type,
// with a line of its own on top.
void completaTipoAtendimento(const GuiaAlteracao::GuiaTravada &g, const QString &novo, GuiaAlteracao::Alteracao &a);
QString logSemTipoConsulta();

// The character of attendance: the question for the current code and the change for "Sim".
QString perguntaCarater(const QString &atual);
GuiaAlteracao::Calculo calculoCarater(const QString &atual);

// Names the components of the table and registers every click on the editor. altera: the
// editor's change on the shown guide (refreshes the view when written).
void registra(TGuiaSPSADTEditorV400 &editor, std::function<bool(const GuiaAlteracao::Calculo &)> altera);

} // namespace SADTEdicao
