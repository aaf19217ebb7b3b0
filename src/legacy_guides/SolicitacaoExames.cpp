/*
 * Stores, reads and deletes exam request guides and the models that prefill them. A guide belongs
 * to a clinic through its appointment or its patient, a model through its own clinic column, and
 * the functions that take a guide, line or model key test that ownership before or within their
 * statement. abre gathers what the editor starts from, and grava stores the header and the new
 * lines. Changes of several statements run in a guard inside a retry, with the connection's lease
 * held around it; changes of a single line are one statement or a check and an insert.
 */
#include "SolicitacaoExames.h"

#include "AppError.h"
#include "DbConnection.h"
#include "SqlComando.h"
#include "TransactionGuard.h"

#include <QSqlQuery>

namespace SolicitacaoExames {

// Keeps the lease out of the header's view; it is held for as long as the LeituraContinua object
// lives.
struct LeituraContinua::Concessao
{
    explicit Concessao(DbConnection &conn) : lease(conn) {}
    DbConnection::Lease lease;
};

LeituraContinua::LeituraContinua(DbConnection &conn) : m_concessao(std::make_unique<Concessao>(conn)) {}

// Defined here, where Concessao is a complete type, because the unique_ptr needs that to delete
// it.
LeituraContinua::~LeituraContinua() = default;

namespace {

const QString kGuias = QStringLiteral("vestrel35_clientes.guia_solicita_exames");
const QString kLinhas = QStringLiteral("vestrel35_clientes.guia_solicita_exames_procedimentos");
const QString kModelos = QStringLiteral("vestrel35_clientes.guia_exame_modelo");
const QString kLinhasModelo = QStringLiteral("vestrel35_clientes.guia_exame_modelo_procedimento");

// The guide of the clinic: through its appointment or its patient.
const QString kDaClinica = QStringLiteral(
    "SELECT G.gui_ID FROM vestrel35_clientes.guia_solicita_exames G "
    "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.Con_Codigo AND C.Cli_ID = :cli "
    "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.pac_codigo AND P.Cli_ID = :cli "
    "WHERE G.gui_ID = :guia AND (C.Con_Codigo IS NOT NULL OR P.Pac_Codigo IS NOT NULL)");

// With trava the rows read are also locked, which lasts until the transaction ends, so it is meant
// for use inside a guard. Without it this is a plain existence test.
bool daClinica(DbConnection &conn, qint64 cliId, qint64 guiId, bool trava = false)
{
    return !SqlComando::seleciona(conn, kDaClinica + (trava ? QStringLiteral(" FOR UPDATE") : QString()))
                .param(QStringLiteral("cli"), cliId)
                .param(QStringLiteral("guia"), guiId)
                .primeiroValor()
                .isNull();
}

// Serves guides and models alike: tabela is the line table and pai its parent column, gui_id or
// idguia. The key carried by a Linha is not written, so lines read from a model become new lines
// of the guide. It opens no guard, so a caller with several lines needs its own.
void insereLinhas(DbConnection &conn, const QString &tabela, const QString &pai, qint64 chave,
                  const QList<Linha> &linhas)
{
    for (const Linha &l : linhas)
        SqlComando::insere(conn, tabela)
            .valor(pai, chave)
            .valor(QStringLiteral("Pro_Codigo"), codigoGravado(l.codigo))
            .valor(QStringLiteral("Pro_Nome"), l.nome)
            .valor(QStringLiteral("Pro_Qtde"), l.qtde)
            .executa();
}

} // namespace

// Accepts whole numbers from 1 to 999999999, with spaces around them ignored: "007" gives 7, while
// "0", "-1" and "1,5" give nothing.
std::optional<int> quantidade(const QString &texto)
{
    const QString t = texto.trimmed();
    // Nine digits fit in an int, so the conversion below cannot overflow; leading zeros count
    // towards the nine.
    if (t.isEmpty() || t.size() > 9)
        return std::nullopt;
    // Compares with the plain digits 0 to 9, so signs, separators and digits of other scripts are
    // refused.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int n = t.toInt();
    return n >= 1 ? std::optional<int>(n) : std::nullopt;
}

QString mensagemQuantidade()
{
    return QStringLiteral("Quantidade não é válida.");
}

// A code of "0" is stored as empty text, also when typed with spaces; "00" is kept.
QString codigoGravado(const QString &codigo)
{
    const QString c = codigo.trimmed();
    return c == QLatin1String("0") ? QString() : c;
}

QString mensagemOutraEstacao()
{
    return QStringLiteral("A guia desta consulta foi criada em outra estação; feche e abra a guia novamente.");
}

// Either updates a stored guide (guiId above 0) or creates one, and then adds the lines in novas;
// lines already stored are not touched. A missing guide, appointment or patient is thrown as an
// AppError, while a guide already created for the appointment comes back as a message with key 0.
Gravacao grava(DbConnection &conn, qint64 cliId, const Guia &guia, const QList<Linha> &novas)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        // Created inside the callback, so a repeated attempt starts with an empty result.
        Gravacao g;
        if (guia.guiId > 0) {
            // Locks the guide first, so it cannot be deleted between this check and the writes.
            // The update below can then go by the guide's key alone.
            if (!daClinica(conn, cliId, guia.guiId, true))
                throw AppError(QStringLiteral("Esta guia não existe mais."));
            // With no header columns to change, only the lines are added.
            if (!guia.colunas.isEmpty())
                SqlComando::altera(conn, kGuias)
                    .valores(guia.colunas)
                    .onde(QStringLiteral("gui_ID = :guia"))
                    .param(QStringLiteral("guia"), guia.guiId)
                    .executa();
            g.guiId = guia.guiId;
        } else {
            // the opener's appointment or patient, of the clinic
            const bool agenda = guia.conCodigo > 0;
            // The appointment is used when both keys are given. Only its row is locked, because
            // only an appointment is limited to one guide here; a patient may have several.
            const QVariant dono =
                agenda ? SqlComando::seleciona(conn, QStringLiteral("SELECT Con_Codigo FROM vestrel35_clientes.consulta "
                                                                    "WHERE Cli_ID = :cli AND Con_Codigo = :chave "
                                                                    "FOR UPDATE"))
                             .param(QStringLiteral("cli"), cliId)
                             .param(QStringLiteral("chave"), guia.conCodigo)
                             .primeiroValor()
                       : SqlComando::seleciona(conn, QStringLiteral("SELECT Pac_Codigo FROM vestrel35_clientes.cad_paciente "
                                                                    "WHERE Cli_ID = :cli AND Pac_Codigo = :chave"))
                             .param(QStringLiteral("cli"), cliId)
                             .param(QStringLiteral("chave"), guia.pacCodigo)
                             .primeiroValor();
            // A null means the key does not exist in this clinic, so a guide cannot be hung on
            // another clinic's record.
            if (dono.isNull())
                throw AppError(agenda ? QStringLiteral("Consulta não encontrada.")
                                      : QStringLiteral("Paciente não encontrado."));
            // the appointment row is locked: a second desk waits here and then finds the guide
            if (agenda
                && !SqlComando::seleciona(conn, QStringLiteral("SELECT gui_ID FROM vestrel35_clientes.guia_solicita_exames "
                                                               "WHERE Con_Codigo = :con"))
                        .param(QStringLiteral("con"), guia.conCodigo)
                        .primeiroValor()
                        .isNull())
                return Gravacao{0, mensagemOutraEstacao()};
            // Exactly one owner column is written, the one just checked.
            SqlComando ins = SqlComando::insere(conn, kGuias);
            ins.valores(guia.colunas);
            if (agenda)
                ins.valor(QStringLiteral("Con_Codigo"), guia.conCodigo);
            else
                ins.valor(QStringLiteral("pac_codigo"), guia.pacCodigo);
            // The lines below need this key as their parent.
            g.guiId = ins.executaNovaChave();
        }
        insereLinhas(conn, kLinhas, QStringLiteral("gui_id"), g.guiId, novas);
        tx.commit();
        return g;
    });
}

// An unknown guide and a guide without lines both give an empty list; guiaExiste tells them apart.
QList<Linha> linhas(DbConnection &conn, qint64 cliId, qint64 guiId)
{
    QList<Linha> l;
    if (!daClinica(conn, cliId, guiId))
        return l;
    // The line table is read by the guide's key alone, since ownership was tested above.
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT Pro_Codigo, Pro_Nome, Pro_Qtde, con_ID FROM "
                                                             "vestrel35_clientes.guia_solicita_exames_procedimentos "
                                                             "WHERE gui_id = :guia ORDER BY con_ID"))
                      .param(QStringLiteral("guia"), guiId)
                      .abre();
    while (q.next())
        l << Linha{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toLongLong()};
    return l;
}

bool guiaExiste(DbConnection &conn, qint64 cliId, qint64 guiId)
{
    return daClinica(conn, cliId, guiId);
}

QString mensagemGuiaSumiu()
{
    return QStringLiteral("Esta guia não existe mais; a lista foi atualizada.");
}

namespace {

// A guide's line of the clinic: through its guide's appointment or patient.
const QString kLinhaDaClinica =
    QStringLiteral("con_ID = :linha AND gui_id IN (SELECT G.gui_ID FROM vestrel35_clientes.guia_solicita_exames G "
                   "LEFT JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = G.Con_Codigo AND C.Cli_ID = :cli "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = G.pac_codigo AND P.Cli_ID = :cli "
                   "WHERE C.Con_Codigo IS NOT NULL OR P.Pac_Codigo IS NOT NULL)");

// A model's line of the clinic.
const QString kLinhaModeloDaClinica =
    QStringLiteral("idPro = :linha AND idguia IN (SELECT M.idguia FROM vestrel35_clientes.guia_exame_modelo M "
                   "WHERE M.CLi_ID = :cli)");

// The same test as daClinica, for a model; it takes no lock.
bool modeloDaClinica(DbConnection &conn, qint64 cliId, qint64 modelo)
{
    return !SqlComando::seleciona(conn, QStringLiteral("SELECT idguia FROM vestrel35_clientes.guia_exame_modelo "
                                                       "WHERE idguia = :modelo AND CLi_ID = :cli"))
                .param(QStringLiteral("modelo"), modelo)
                .param(QStringLiteral("cli"), cliId)
                .primeiroValor()
                .isNull();
}

} // namespace

// Ownership is part of the delete's condition, so one statement is enough and needs no guard.
// False means that no line matched: already deleted, or not of this clinic.
bool excluiLinha(DbConnection &conn, qint64 cliId, qint64 conId)
{
    return SqlComando::exclui(conn, kLinhas)
               .onde(kLinhaDaClinica)
               .param(QStringLiteral("linha"), conId)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

// qtde is stored as given; the range check is in quantidade(), which works on the typed text.
bool alteraQuantidade(DbConnection &conn, qint64 cliId, qint64 conId, int qtde)
{
    return SqlComando::altera(conn, kLinhas)
               .valor(QStringLiteral("Pro_Qtde"), qtde)
               .onde(kLinhaDaClinica)
               .param(QStringLiteral("linha"), conId)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

// The join ties the lines to the clinic's model, so another clinic's model gives an empty list.
// The last field of each Linha is idPro here, the key that excluiLinhaModelo and
// alteraQuantidadeModelo expect, and not a guide's con_ID.
QList<Linha> linhasModelo(DbConnection &conn, qint64 cliId, qint64 modelo)
{
    QList<Linha> l;
    QSqlQuery q =
        SqlComando::seleciona(conn, QStringLiteral("SELECT L.Pro_Codigo, L.Pro_Nome, L.Pro_Qtde, L.idPro FROM "
                                                   "vestrel35_clientes.guia_exame_modelo_procedimento L "
                                                   "JOIN vestrel35_clientes.guia_exame_modelo M "
                                                   "ON M.idguia = L.idguia AND M.CLi_ID = :cli "
                                                   "WHERE L.idguia = :modelo ORDER BY L.idPro"))
            .param(QStringLiteral("cli"), cliId)
            .param(QStringLiteral("modelo"), modelo)
            .abre();
    while (q.next())
        l << Linha{q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toLongLong()};
    return l;
}

bool incluiLinhaModelo(DbConnection &conn, qint64 cliId, qint64 modelo, const Linha &linha)
{
    // The insert cannot carry the clinic condition itself, so the model is checked first; false
    // means nothing was written.
    if (!modeloDaClinica(conn, cliId, modelo))
        return false;
    insereLinhas(conn, kLinhasModelo, QStringLiteral("idguia"), modelo, {linha});
    return true;
}

// Like excluiLinha, with the clinic found through the model instead of the guide.
bool excluiLinhaModelo(DbConnection &conn, qint64 cliId, qint64 idPro)
{
    return SqlComando::exclui(conn, kLinhasModelo)
               .onde(kLinhaModeloDaClinica)
               .param(QStringLiteral("linha"), idPro)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

bool alteraQuantidadeModelo(DbConnection &conn, qint64 cliId, qint64 idPro, int qtde)
{
    return SqlComando::altera(conn, kLinhasModelo)
               .valor(QStringLiteral("Pro_Qtde"), qtde)
               .onde(kLinhaModeloDaClinica)
               .param(QStringLiteral("linha"), idPro)
               .param(QStringLiteral("cli"), cliId)
               .executa()
           > 0;
}

// The match is exact, including upper case; another text gives no value.
std::optional<Origem> origem(const QString &texto)
{
    if (texto == QLatin1String("AGENDA"))
        return Origem::Agenda;
    if (texto == QLatin1String("PACIENTEINCLUIR"))
        return Origem::PacienteIncluir;
    if (texto == QLatin1String("PACIENTEALTERAR"))
        return Origem::PacienteAlterar;
    return std::nullopt;
}

namespace {

// The header columns handed to the editor. leGuia reads each by name from a SELECT *, so a name
// added here must exist in the guide table.
const QStringList kCabecalho = {
    QStringLiteral("Con_AtendRN"),          QStringLiteral("Pac_Matricula"),        QStringLiteral("Pac_Validade"),
    QStringLiteral("Con_CaraterAtend"),     QStringLiteral("Con_DataSolicitacao"),  QStringLiteral("Con_IndicacaoClinica"),
    QStringLiteral("Con_ContratadoSol"),    QStringLiteral("Con_ContratSolOpCNPJ"), QStringLiteral("Med_IDSolicitante"),
    QStringLiteral("Cbo_CodigoSolicitante"),
};

// Fills g from the first row. Without a row g stays as it was, which abre relies on for an
// appointment that has no guide yet. A null appointment or patient reads as 0.
bool leGuia(QSqlQuery q, Guia &g)
{
    if (!q.next())
        return false;
    g.guiId = q.value(QStringLiteral("gui_ID")).toLongLong();
    g.conCodigo = q.value(QStringLiteral("Con_Codigo")).toLongLong();
    g.pacCodigo = q.value(QStringLiteral("pac_codigo")).toLongLong();
    for (const QString &c : kCabecalho)
        g.colunas[c] = q.value(c);
    return true;
}

} // namespace

// chave means something different for each origem: a guide for PacienteAlterar, a patient for
// PacienteIncluir, an appointment for Agenda. Nothing is returned when that record is not found in
// the clinic. After the three branches the patient, the operator and the card are completed in the
// same way for all.
std::optional<Abertura> abre(DbConnection &conn, qint64 cliId, Origem origem, qint64 chave)
{
    Abertura a;
    qint64 medId = 0;
    QVariant cbo;
    qint64 opConsulta = 0;
    if (origem == Origem::PacienteAlterar) {
        // The read below goes by the guide's key alone, so ownership has to be settled first.
        if (!daClinica(conn, cliId, chave))
            return std::nullopt;
        leGuia(SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_clientes.guia_solicita_exames "
                                                          "WHERE gui_ID = :guia"))
                   .param(QStringLiteral("guia"), chave)
                   .abre(),
               a.guia);
    } else if (origem == Origem::PacienteIncluir) {
        a.guia.pacCodigo = chave;
    } else {
        QSqlQuery c = SqlComando::seleciona(conn, QStringLiteral("SELECT Pac_Codigo, Op_ID, Med_ID, Cbo_Codigo FROM "
                                                                 "vestrel35_clientes.consulta WHERE Cli_ID = :cli "
                                                                 "AND Con_Codigo = :con"))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("con"), chave)
                          .abre();
        if (!c.next())
            return std::nullopt;
        // These come from the appointment and win over the guide's and the patient's values
        // further down.
        a.pacCodigo = c.value(0).toLongLong();
        opConsulta = c.value(1).toLongLong();
        medId = c.value(2).toLongLong();
        cbo = c.value(3);
        c.finish();
        // Set before the guide is looked for: if there is none, the result still names the
        // appointment, and grava can create the guide for it.
        a.guia.conCodigo = chave;
        leGuia(SqlComando::seleciona(conn, QStringLiteral("SELECT * FROM vestrel35_clientes.guia_solicita_exames "
                                                          "WHERE Con_Codigo = :con"))
                   .param(QStringLiteral("con"), chave)
                   .abre(),
               a.guia);
    }
    // The patient is looked for in steps: from the appointment just read, then from the guide, and
    // last from the appointment the guide names. The last step serves a guide opened by its key
    // that stores only an appointment.
    if (a.pacCodigo == 0)
        a.pacCodigo = a.guia.pacCodigo;
    if (a.pacCodigo == 0 && a.guia.conCodigo > 0)
        a.pacCodigo = SqlComando::seleciona(conn, QStringLiteral("SELECT Pac_Codigo FROM vestrel35_clientes.consulta "
                                                                 "WHERE Cli_ID = :cli AND Con_Codigo = :con"))
                          .param(QStringLiteral("cli"), cliId)
                          .param(QStringLiteral("con"), a.guia.conCodigo)
                          .primeiroValor()
                          .toLongLong();
    QSqlQuery p = SqlComando::seleciona(conn, QStringLiteral("SELECT Op_CodOP, Pac_Matricula, Pac_Validade FROM "
                                                             "vestrel35_clientes.cad_paciente WHERE Cli_ID = :cli "
                                                             "AND Pac_Codigo = :pac"))
                      .param(QStringLiteral("cli"), cliId)
                      .param(QStringLiteral("pac"), a.pacCodigo)
                      .abre();
    const bool temPaciente = p.next();
    // Only a new guide for a patient depends on the patient's record; the other two go on without
    // it.
    if (!temPaciente && origem == Origem::PacienteIncluir)
        return std::nullopt;
    // The appointment's operator comes first: 12 there and 8 on the patient give 12, and 0 there
    // gives 8. With neither the result is 0.
    a.opId = opConsulta > 0 ? opConsulta : (temPaciente ? p.value(0).toLongLong() : 0);
    // Card and validity are filled in together, so a card stored in the guide is never paired with
    // the patient's validity.
    if (temPaciente && a.guia.colunas.value(QStringLiteral("Pac_Matricula")).toString().isEmpty()) {
        a.guia.colunas[QStringLiteral("Pac_Matricula")] = p.value(1);
        a.guia.colunas[QStringLiteral("Pac_Validade")] = p.value(2);
    }
    // Done after the stored guide was read, so the appointment's doctor and occupation replace
    // those in the guide.
    if (origem == Origem::Agenda) {
        a.guia.colunas[QStringLiteral("Med_IDSolicitante")] = medId;
        a.guia.colunas[QStringLiteral("Cbo_CodigoSolicitante")] = cbo;
    }
    return a;
}

// Lists the occupations in the doctor's two code columns, sorted by description. The join includes
// the clinic, so a doctor of another clinic gives an empty list.
QList<Cbo> cbosDoMedico(DbConnection &conn, qint64 cliId, qint64 medId)
{
    QList<Cbo> l;
    QSqlQuery q = SqlComando::seleciona(conn, QStringLiteral("SELECT T.Cbo_Codigo, T.Cbo_Descricao FROM "
                                                             "vestrel35_clientes.tiss_cbo T JOIN "
                                                             "vestrel35_clientes.cad_medicos M ON M.Med_ID = :med "
                                                             "AND M.Cli_ID = :cli AND (T.Cbo_Codigo = M.Cbo_Codigo "
                                                             "OR T.Cbo_Codigo = M.Cbo_Codigo2) "
                                                             "ORDER BY T.Cbo_Descricao"))
                      .param(QStringLiteral("med"), medId)
                      .param(QStringLiteral("cli"), cliId)
                      .abre();
    while (q.next())
        l << Cbo{q.value(0).toString(), q.value(1).toString()};
    return l;
}

bool removeGuia(DbConnection &conn, qint64 cliId, qint64 guiId)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        // The lock makes a concurrent grava or carregaModelo on this guide wait until the deletion
        // is finished. False means that there was nothing to delete.
        if (!daClinica(conn, cliId, guiId, true))
            return false;
        // Lines go before the guide, so no line is left pointing to a deleted parent; the commit
        // makes both deletions visible at once.
        SqlComando::exclui(conn, kLinhas).onde(QStringLiteral("gui_id = :guia")).param(QStringLiteral("guia"), guiId).executa();
        SqlComando::exclui(conn, kGuias).onde(QStringLiteral("gui_ID = :guia")).param(QStringLiteral("guia"), guiId).executa();
        tx.commit();
        return true;
    });
}

QString perguntaCarga()
{
    return QStringLiteral("Existem exames lançados na guia, SIM para substituir, NÃO para acrescentar.");
}

// Returns the number of lines taken from the model, not the guide's new count. With 3 lines in the
// guide and 5 in the model, Substitui leaves 5 and the other mode 8, and both return 5.
int carregaModelo(DbConnection &conn, qint64 cliId, qint64 guiId, qint64 modelo, Carga modo)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        // Locked so that two loads into the same guide run one after the other, and the deletion
        // and the inserts of one are not mixed with the other's.
        if (!daClinica(conn, cliId, guiId, true))
            throw AppError(QStringLiteral("Esta guia não existe mais."));
        // An empty model under Substitui leaves the guide without lines and returns 0.
        const QList<Linha> doModelo = linhasModelo(conn, cliId, modelo);
        if (modo == Carga::Substitui)
            SqlComando::exclui(conn, kLinhas).onde(QStringLiteral("gui_id = :guia")).param(QStringLiteral("guia"), guiId).executa();
        insereLinhas(conn, kLinhas, QStringLiteral("gui_id"), guiId, doModelo);
        tx.commit();
        return int(doModelo.size());
    });
}

QString mensagemSemTitulo()
{
    return QStringLiteral("O modelo não foi gravado, um título é necessário.");
}

// Creates a new model on each call and returns its key. No value means that the title was missing,
// the case mensagemSemTitulo describes.
std::optional<qint64> salvaModelo(DbConnection &conn, qint64 cliId, const QVariant &opId, const QString &titulo,
                                  const QList<Linha> &linhas, const QDate &hoje)
{
    // Spaces alone do not count as a title, but an accepted title is stored untrimmed, as typed.
    // The test comes before the lease, so a refusal does not touch the database.
    if (titulo.trimmed().isEmpty())
        return std::nullopt;
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        const qint64 id = SqlComando::insere(conn, kModelos)
                              .valor(QStringLiteral("CLi_ID"), cliId)
                              .valor(QStringLiteral("Op_ID"), opId)
                              .valor(QStringLiteral("guiaData"), hoje)
                              .valor(QStringLiteral("guiaTitulo"), titulo)
                              .executaNovaChave();
        // Model and lines share the guard, so a failed line leaves no half-filled model. An empty
        // list gives a model without lines.
        insereLinhas(conn, kLinhasModelo, QStringLiteral("idguia"), id, linhas);
        tx.commit();
        // The explicit type gives the callback the same return type as the function.
        return std::optional<qint64>(id);
    });
}

bool removeModelo(DbConnection &conn, qint64 cliId, qint64 modelo)
{
    DbConnection::Lease lease(conn);
    return TransactionGuard::retrying(conn, [&] {
        TransactionGuard tx(conn);
        // Checks the owner and locks the model in one read, so a second removal waits here and
        // then finds nothing.
        const QVariant dono = SqlComando::seleciona(conn, QStringLiteral("SELECT idguia FROM vestrel35_clientes.guia_exame_modelo "
                                                                         "WHERE idguia = :modelo AND CLi_ID = :cli FOR UPDATE"))
                                  .param(QStringLiteral("modelo"), modelo)
                                  .param(QStringLiteral("cli"), cliId)
                                  .primeiroValor();
        if (dono.isNull())
            return false;
        // Goes by the model's key alone, which the locked read above has already tied to the
        // clinic; the lines are deleted before their parent.
        SqlComando::exclui(conn, kLinhasModelo).onde(QStringLiteral("idguia = :modelo")).param(QStringLiteral("modelo"), modelo).executa();
        SqlComando::exclui(conn, kModelos)
            .onde(QStringLiteral("idguia = :modelo AND CLi_ID = :cli"))
            .param(QStringLiteral("modelo"), modelo)
            .param(QStringLiteral("cli"), cliId)
            .executa();
        tx.commit();
        return true;
    });
}

} // namespace SolicitacaoExames
