#pragma once
// The field edits of the individual fee guide editor: each clickable item of page "Cabeçalho" as
// data (the columns its caption and value show, the handler, the kind of edit, the column written,
// the limit and the log text), run through the shared edit mechanism (GuiaEdicao) and the change
// primitive (GuiaAlteracao). Every handler first refuses a guide that is in a lot, and the write
// refuses it again under the lock (a link committed meanwhile wins). A cancelled prompt, a closed
// date dialog, picker or register and a "Não" change and log nothing.
//
// The editor registers them all with one call: HonorarioEdicao::registra(*this).
#include "GuiaEdicao.h"
#include "GuiaAlteracao.h"
#include "HonorarioRegras.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

class TTISSGuiaHonorarioIndividualV400;

namespace HonorarioEdicao {

enum class Tipo {
    Prompt,     // input prompt (DBText12Click, DBText14Click, DBText7Click, Label8Click)
    Data,       // date dialog (DBText15Click, DBText4Click, Label12Click)
    Contratado, // the register of contracted parties (DBText16Click place of care, DBText25Click executant)
    RecemNato,  // Yes/No question (DBText37Click)
    Observacao, // memo dialog (DBMemo1Click)
    Paciente,   // the patient registry, guide without appointment only (Label7Click)
};

// One editable item of the table.
struct Campo
{
    QString handler;          // "DBText12Click"
    QString objeto;           // objectName given to the component clicked ("DBText12" a value, "Label8" a caption)
    bool noValor = true;      // that component is the value (else the caption) of the first column's item
    bool soValor = false;     // the caption does not run it (only the value)
    QStringList colunasVista; // the columns of the view's items whose caption or value run it
    Tipo tipo = Tipo::Prompt;
    QString coluna; // the (first) column written
    int limite = 0; // prompts: the longest text accepted
    QString log;    // the log line's action text ("" : no log line)
};
const QList<Campo> &campos();

// The four prompts.
GuiaEdicao::Prompt promptGuiaInternacao(); // NumGuiaSolIntern, 20
GuiaEdicao::Prompt promptSenha();          // Senha, 20
GuiaEdicao::Prompt promptOperadora();      // NumGuiaOperadora, 20, no operator number rules
GuiaEdicao::Prompt promptNomeSocial();     // NomeSocial, its column's 70

// The three date edits: the range of the date dialog and the change of a chosen date. The billing
// period's end may not precede its start (either side, checked again under the lock: the
// calculation throws AppError(HonorarioRegras::mensagemPeriodo())).
HonorarioRegras::Intervalo intervaloData(const QString &coluna, const QSqlRecord &guia, const QDate &hoje);
QString logData(const QString &coluna);
GuiaAlteracao::Calculo calculoData(const QString &coluna, const QDate &nova);
// The period with `coluna` set to `nova` is inverted (the other date as stored in `guia`).
bool periodoInvertido(const QString &coluna, const QDate &nova, const QSqlRecord &guia);

// The contracted parties (shared with the SP/SADT executant edit).
using GuiaEdicao::calculoContratado;
using GuiaEdicao::confereContratado;
using GuiaEdicao::Destino;
using GuiaEdicao::executante;
using GuiaEdicao::localAtendimento;

// The patient's name and the card of the guide's operator from the patient row (slot 1, else
// slot 2); none of the slots names the operator: false (GuiaEdicao::mensagemSemCarteira()).
bool temCarteira(const QSqlRecord &paciente, qint64 opNumero);
GuiaAlteracao::Calculo calculoPaciente(const QSqlRecord &paciente, qint64 opNumero);

// The key of a column's item on the fee guide's view (captions of two sections differ there).
QString chave(const QString &colunaVista);

// The heading of the place-of-care section ("Dados do Contratado (Local):"), which also runs its edit.
QString tituloLocal();

// Names the components of the table and registers every item's clicks on the editor
// (registraClique); the place-of-care heading runs the place-of-care edit too.
void registra(TTISSGuiaHonorarioIndividualV400 &editor);

// The handlers (each refuses a guide in a lot first).
void prompt(TTISSGuiaHonorarioIndividualV400 &editor, const GuiaEdicao::Prompt &p);
void data(TTISSGuiaHonorarioIndividualV400 &editor, const QString &coluna);
void contratado(TTISSGuiaHonorarioIndividualV400 &editor, const Destino &d);
void recemNato(TTISSGuiaHonorarioIndividualV400 &editor);
void observacao(TTISSGuiaHonorarioIndividualV400 &editor);
void paciente(TTISSGuiaHonorarioIndividualV400 &editor);

} // namespace HonorarioEdicao
