/*
 * Builds the datasets that the medical-record forms read from, and writes a patient's e-mail. The
 * functions that create a dataset give it its statement and return it without binding parameters
 * or calling open(), so the caller must do both. preparaExames() and abreCboMedico() work on a
 * dataset the caller already has; the second also binds and opens it. Conectado and desconecta()
 * act on the shared client connection in DmClinica, whatever conn the other functions receive.
 */
#include "ProntuarioConsultas.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DatasetCatalog.h"
#include "DbConnection.h"
#include "DmClinicaDados.h"
#include "MorseRegras.h"

#include <QStringList>

namespace ProntuarioConsultas {

// Uses DmClinica at once, so that module must exist before this object is created and until it is
// destroyed.
Conectado::Conectado()
{
    DmClinica->UniConnectionCliente->connectToServer();
}

// Runs on a normal return and when an exception leaves the scope. It also runs after an explicit
// desconecta(), so the disconnect is then requested twice.
Conectado::~Conectado()
{
    DmClinica->UniConnectionCliente->disconnectFromServer();
}

void desconecta()
{
    DmClinica->UniConnectionCliente->disconnectFromServer();
}

namespace {

const QString kContratos =
    QStringLiteral("SELECT Mod_ID, Cli_ID, Mod_Titulo, Mod_Texto, ModData "
                   "FROM vestrel35_clientes.contrato_modelo WHERE Cli_ID=:pCliID ORDER BY Mod_Titulo");

// The owner is the QObject parent and deletes the dataset, so callers must not use the pointer
// beyond the owner's life.
Dataset *nova(const char *nome, const QString &sql, DbConnection *conn, QObject *owner)
{
    auto *ds = new Dataset(conn, owner);
    ds->setObjectName(QString::fromLatin1(nome));
    DatasetSql::setSql(*ds, sql);
    return ds;
}

// The status text of a line: the letter's text of the same rule the tests check, the letters
// and their texts given as lists (pLetras, pTextos), any other status pOutro.
const char *const kStatus = "COALESCE(ELT(FIELD(C.Con_Status, :pLetras), :pTextos), :pOutro)";

} // namespace

Dataset *novaListaContratos(DbConnection *conn, QObject *owner)
{
    Dataset *ds = nova("dscontratomodelo", kContratos, conn, owner);
    ds->setReadOnly(true);
    return ds;
}

Dataset *novoCadastroContratos(DbConnection *conn, QObject *owner)
{
    Dataset *ds = nova("dscontratomodelo", kContratos, conn, owner);
    // Names the table and the key column that identify the row a post writes to; the read-only
    // list above has no need of them.
    DatasetSql::setUpdateTable(*ds, QStringLiteral("vestrel35_clientes.contrato_modelo"), {QStringLiteral("Mod_ID")});
    ds->setFieldCaption(QStringLiteral("Mod_Texto"), QStringLiteral("Texto")); // the editor has no label
    return ds;
}

Dataset *novaListaMorse(DbConnection *conn, QObject *owner)
{
    // LEFT JOIN keeps assessments stored without a doctor, with a NULL name. MorID DESC settles
    // the order within one day. Rows that MorseGravacao::remover() marked 'R' are left out.
    Dataset *ds = nova(
        "dsListaMorse",
        QStringLiteral(
            "SELECT A.Mor_Data, A.Pac_Codigo, A.MorID, M.Med_Nome, A.MorTotal FROM vestrel35_clientes.morse A "
            "LEFT JOIN vestrel35_clientes.cad_medicos M ON A.Med_ID = M.Med_ID "
            "WHERE A.Cli_ID=:pCliID AND A.Pac_Codigo=:pPacCodigo AND A.MorStatus='A' ORDER BY A.Mor_Data DESC, A.MorID "
            "DESC"),
        conn, owner);
    ds->setReadOnly(true);
    return ds;
}

Dataset *novaMorse(DbConnection *conn, QObject *owner)
{
    // There is no status filter, so an assessment removed after the list was read can still be
    // fetched by its MorID.
    Dataset *ds =
        nova("dsMorse", QStringLiteral("SELECT * FROM vestrel35_clientes.morse WHERE Cli_ID=:pCliID AND MorID=:pMorID"),
             conn, owner);
    ds->setReadOnly(true);
    return ds;
}

Dataset *novaMorseImpressao(DbConnection *conn, QObject *owner)
{
    // The patient is joined on code and clinic together, so the same code in another clinic cannot
    // supply the name. Both LEFT JOINs keep the assessment when a name is missing.
    Dataset *ds =
        nova("dsMorseImprime",
             QStringLiteral(
                 "SELECT A.MorID, A.Pac_Codigo, A.Cli_ID, A.Med_ID, A.Mor_Data, A.Mor_log, A.MorHistoricoQueda, "
                 "A.MorDiagnosticoSec, A.MorAuxilioDeambular, A.MorTerapiaVenosa, A.MorMarcha, A.MorEstadoMental, "
                 "A.MorTotal, A.MorStatus, M.Med_Nome, P.Pac_nome FROM vestrel35_clientes.morse A "
                 "LEFT JOIN vestrel35_clientes.cad_medicos M ON A.Med_ID = M.Med_ID "
                 "LEFT JOIN vestrel35_clientes.cad_paciente P ON A.Pac_Codigo = P.Pac_Codigo AND P.Cli_ID = A.Cli_ID "
                 "WHERE A.Cli_ID=:pCliID AND A.MorID=:pMorID"),
             conn, owner);
    ds->setReadOnly(true);
    return ds;
}

void preparaExames(Dataset &ds)
{
    // Combines procedures recorded on the appointment itself with procedures of the guides linked
    // to it. The WHERE tests on P.Pro_Codigo and on G discard rows without a match, despite the
    // LEFT JOINs. UNION drops identical rows and takes its column names from the first SELECT, so
    // the aliases there serve the final ORDER BY, which, like LIMIT 100, applies to the combined
    // result.
    DatasetSql::setSql(
        ds, QStringLiteral("SELECT ") + QLatin1String(kStatus)
                + QStringLiteral(
                    " AS StatusAtendimento, C.Con_Status, C.Con_Data AS COn_Data, C.Con_Hora AS HORA, "
                    "P.con_ID AS LinhaID, P.Pro_Codigo AS Codigo, P.Pro_Nome AS Descricao, P.Pro_Qtde AS Qtde, "
                    "P.Med_Nome AS Medico "
                    "FROM vestrel35_clientes.consulta C "
                    "LEFT JOIN vestrel35_clientes.consulta_procedimentos P ON P.Con_Codigo = C.Con_Codigo "
                    "WHERE C.Cli_ID = :pCliID AND C.Con_Origem = 'E' AND P.Pro_Codigo IS NOT NULL "
                    "AND C.Con_Status IN ('R', 'A', 'J', 'P') AND C.Pac_Codigo = :pPacCodigo "
                    "UNION "
                    "SELECT ")
                + QLatin1String(kStatus)
                + QStringLiteral(
                    ", C.Con_Status, C.Con_Data, C.Con_Hora, P.GuiProcedID, P.CodigoProcedimento, P.Descricao, "
                    "P.Qtde, P.NomeProfissional "
                    "FROM vestrel35_clientes.consulta C "
                    "LEFT JOIN vestrel35_guias.guia_tuss_novopadrao G ON C.Con_Codigo = G.GuRegOrigem AND G.Cli_ID = "
                    "C.Cli_ID "
                    "LEFT JOIN vestrel35_guias.guia_tuss_novopadraoprocedimentos P ON G.GuID = P.GuiID "
                    "WHERE C.Cli_ID = :pCliID AND G.GuiStatus <> 'E' AND G.GuRegTipo = 'O' "
                    "AND C.Con_Status IN ('R', 'A', 'J', 'P') AND C.Pac_Codigo = :pPacCodigo "
                    "ORDER BY COn_Data DESC, HORA DESC, Descricao LIMIT 100"));
    // The two lists must stay in step, because the SQL pairs them by position: FIELD gives 2 for
    // 'J' and ELT then returns the second text, "Confirmado". A letter outside the list gives 0,
    // ELT gives NULL and COALESCE falls back to pOutro.
    QStringList letras, textos;
    for (const char *l : {"R", "J", "P", "A"}) {
        letras << QString::fromLatin1(l);
        textos << AnamneseRegras::statusAtendimento(letras.last());
    }
    ds.setParam(QStringLiteral("pLetras"), letras);
    ds.setParam(QStringLiteral("pTextos"), textos);
    ds.setParam(QStringLiteral("pOutro"), AnamneseRegras::statusAtendimento(QString()));
}

Dataset *novaListaInclusao(ListaInclusao lista, DbConnection *conn, QObject *owner)
{
    struct Texto
    {
        const char *nome;
        QString sql;
    };
    const Texto t = [lista]() -> Texto {
        switch (lista) {
        case ListaInclusao::Paciente:
            return {"dsVestrelPacienteP", CatalogSql::pacienteBusca()};
        case ListaInclusao::Consulta:
            return {"dsAgendaConsultaP",
                    QStringLiteral(
                        "SELECT C.Cli_ID, C.Con_Codigo, C.COn_Data, C.Med_ID, C.Con_Hora, C.Con_Status, C.Pac_Codigo, "
                        "C.Con_Data_Horario, C.ConHoraInicioAtendimento, C.ConHoraFimAtendimento, T.Cbo_Descricao, "
                        "C.con_ref, C.con_codigoref FROM vestrel35_clientes.consulta C "
                        "LEFT JOIN vestrel35_clientes.tiss_cbo T ON C.Cbo_Codigo=T.Cbo_Codigo "
                        "WHERE C.Cli_ID=:pCliID AND C.Con_Codigo=:pConCodigo")};
        case ListaInclusao::Prontuario:
            return {"dsProntuarioP", CatalogSql::prontuarioPaciente()};
        case ListaInclusao::EspecProntuario:
            return {"dsEspecProntuarioP", CatalogSql::especialidadesProntuario()};
        case ListaInclusao::Especialidade:
            return {"dsEspecialidadeP", CatalogSql::especialidadeLista()};
        case ListaInclusao::CboMedico:
            break;
        }
        // CboMedico leaves the switch and ends here with the same statement as Especialidade;
        // abreCboMedico() replaces it later. A new enumerator without a case would also end up
        // here.
        return {"dsCBOMedicoP", CatalogSql::especialidadeLista()};
    }();
    auto *ds = new Dataset(QString::fromLatin1(t.nome), conn, owner);
    DatasetSql::setSql(*ds, t.sql);
    ds->setReadOnly(true);
    return ds;
}

void abreCboMedico(Dataset &ds, const QString &descricaoConsulta, const QString &cbo1, const QString &cbo2)
{
    ds.close();
    // The description is trimmed just for this test and bound as received. When it is blank, a
    // specialty matching either of the doctor's two codes is listed.
    if (!descricaoConsulta.trimmed().isEmpty()) {
        DatasetSql::setSql(
            ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Descricao=:pCboDescricao "
                               "ORDER BY Cbo_Descricao"));
        ds.setParam(QStringLiteral("pCboDescricao"), descricaoConsulta);
    } else {
        DatasetSql::setSql(ds, QStringLiteral("SELECT * FROM vestrel35_clientes.tiss_cbo WHERE Cbo_Codigo=:pCbo1 OR "
                                              "Cbo_Codigo=:pCbo2 ORDER BY Cbo_Descricao"));
        ds.setParam(QStringLiteral("pCbo1"), cbo1);
        ds.setParam(QStringLiteral("pCbo2"), cbo2);
    }
    ds.open();
}

void gravaEmailPaciente(DbConnection &conn, qint64 cliId, qint64 pacCodigo, const QString &email)
{
    Dataset upd(&conn);
    // Clinic and patient code are both in the WHERE, so the same patient code in another clinic is
    // left alone.
    DatasetSql::setSql(upd, QStringLiteral("UPDATE vestrel35_clientes.cad_paciente SET Pac_Email=:pEmail "
                                           "WHERE Cli_ID=:pCliID AND Pac_Codigo=:pPacCodigo"));
    upd.setParam(QStringLiteral("pEmail"), email);
    upd.setParam(QStringLiteral("pCliID"), cliId);
    upd.setParam(QStringLiteral("pPacCodigo"), pacCodigo);
    upd.execute();
}

} // namespace ProntuarioConsultas
