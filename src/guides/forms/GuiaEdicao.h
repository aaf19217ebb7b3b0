#pragma once
// The field edits of the 4.00 guide editors, shared by the clinic-side and billing-side editors
// (and the SP/SADT and fee editors for their prompts and pickers). A click asks first (picker,
// prompt or question); an answer then goes through GuiaAlteracao as one change: the column, a
// log line on top ("<field text><old> para: <new>", codes as stored) and GuValida "A". A
// cancelled prompt, a picker closed by "Fechar" or by its window button, and a "Não" write
// nothing.
#include "GuiaAlteracao.h"
#include "GuiaRegras.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class QDialog;
class QWidget;

class TGuiaEditorV400;

namespace GuiaEdicao {

// Gives the consultation guide's clickable items their components' names (both sides).
void nomeiaComponentes(const TGuiaEditorV400 &editor);

// What an editor gives the handlers (its side lies in `altera`: the billing editor applies its
// own refusals there).
struct Editor
{
    QWidget *janela = nullptr;                                  // parent of the dialogs
    GuiaAlteracao::Alvo alvo;                                   // the shown guide
    QSqlRecord guia;                                            // the shown guide row (current values)
    std::function<bool(const GuiaAlteracao::Calculo &)> altera; // apply on the shown guide, then refresh
};

// An input prompt edit: its texts, limit, column and log text are data, so each editor lists its own.
struct Prompt
{
    QString caption;
    QString texto;
    int limite = 20;
    QString coluna;
    QString log;                  // "Alterou o código do prestador de: "
    bool numeroOperadora = false; // the operator's guide number rules apply to the typed value
    bool unicoNaClinica = false;  // the provider number: unique in the clinic (meusProcedimentos::numeroPrestadorOcupado)
    // A kind's own rule for the trimmed text: the refusal's message, empty when accepted.
    std::function<QString(const QString &)> regra;
    bool aceitaVazio = false; // an empty text is written (the rule may still refuse it)
};

// The consultation editor's three prompts.
Prompt promptPrestador();  // NumGuiaPrestador, unique in the clinic
Prompt promptOperadora();  // NumGuiaOperadora, the operator's number rules
Prompt promptNomeSocial(); // NomeSocial, limited to its column's 70

QString mensagemLimite(int limite); // "O tamanho máximo para este campo é de N."
QString mensagemNumeroEmUso();      // the provider number another guide of the clinic holds

// DBText6Click / DBText7Click / DBText11Click. restricoes: the operator's rule row (number prompt).
bool prompt(const Editor &e, const Prompt &p, const GuiaRegras::Restricoes &restricoes);

// The change a prompt's accepted text makes (also what the race test drives without widgets);
// throws AppError when the value is refused inside the lock (provider number in use: checked
// under the clinic's numbering lock, which the number generator takes too).
GuiaAlteracao::Calculo calculoPrompt(const GuiaAlteracao::Alvo &alvo, const Prompt &p, const QString &valor);

// A coded-value picker (or the observation memo): the global gets the current code, the picker
// runs modally; accepted and not "FALSE": the global is written. The picker is deleted.
struct OpcoesSeletor
{
    bool vazioNaoAltera = false; // an empty answer changes nothing
    // More of the same change on the locked row, after the column and its log line.
    std::function<void(const GuiaAlteracao::GuiaTravada &, const QString &novo, GuiaAlteracao::Alteracao &)> completa;
};
bool seletor(const Editor &e, QDialog *picker, QString &global, const QString &coluna, const QString &log,
             const OpcoesSeletor &opcoes = {});

// The consultation editor's pickers by the item's name (its view column): Label21Click,
// DBText20Click, Label23Click, Label24Click, DBText24Click, DBMemo1Click. False for another item.
bool seletorDoItem(const Editor &e, const QString &item);
// The items those pickers edit.
QStringList itensDosSeletores();

// DBText25Click: the newborn question, under the editor's caption.
bool recemNato(const Editor &e, const QString &caption = QStringLiteral("DORIMAN"));
QString perguntaRecemNato(const QString &atual);

// DBText26Click: the procedure picker; the guide's first line gets the chosen procedure (a
// new line when the guide has none) and both totals follow, in one change.
struct DadosProcedimento
{
    qint64 opId = 0;
    QString codificaTabela; // Op_Padrao
    QDate data;             // the line's date (appointment date, or the guide's DataAtendimento)
    QVariant medId;
    QString medNome;
};
bool procedimento(const Editor &e, const DadosProcedimento &d);
// The change for a chosen price-table row (Pro_TabelaTISS, Pro_Codigo, Pro_Nome, Pro_VrMedico,
// pro_UcoValor).
GuiaAlteracao::Calculo calculoProcedimento(const QSqlRecord &proc, const DadosProcedimento &d);

// Label7Click's write after the registry: the name and the card of the appointment's operator
// (none found: the message, nothing written); no log line.
QString mensagemSemCarteira();
GuiaAlteracao::Calculo calculoPaciente(const QSqlRecord &consulta);

// The patient registry, modal over `pai`, as called from an appointment: the shared patient
// dataset on the clinic's active patient pacCodigo, the search box holding `nome`.
void abreCadastroPaciente(QWidget *pai, DbConnection &conn, const QVariant &pacCodigo, const QString &nome);

// The contracted parties a register row fills: the guide's columns and the log text.
struct Destino
{
    QString codigo; // ContratadoSolOperadora / CodigoOperadora
    QString nome;   // NomeContratadoSol / NomeContratadoExecutante
    QString cnes;   // CnesSolicitante / CnesExecutante
    QString log;
};
Destino localAtendimento(); // the fee guide's place of care
Destino executante();       // the executant (fee and SP/SADT guides)
// A register row (nomeContratado, codigoOperadoraCNPJ, cnesContratado). Throws AppError naming
// the field when a value is longer than its guide column (code 14, name 70, CNES 7): never cut.
void confereContratado(const QString &codigo, const QString &nome, const QString &cnes);
// The change: the three columns (checked again under the lock) and the log line "<log><old name> para: <new>".
GuiaAlteracao::Calculo calculoContratado(const Destino &d, const QString &codigo, const QString &nome,
                                         const QString &cnes);

} // namespace GuiaEdicao
