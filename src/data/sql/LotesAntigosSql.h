#pragma once
// The statements of the older (3.x) lots that the catalogue's lists and the lot service share, so
// that a guide's inclusion repeats, word for word, the conditions that put it in the free list.
//
// A consultation or SP/SADT guide (an appointment row, alias C) is free for a lot of the clinic
// :pCLIID and operator :pOPID when it is a normal appointment (not a return visit), performed
// ("R") or an appeal copy ("G"), of the lot's origin :pConOrigem, has a guide number that is not
// blank, is in no lot (ID_Lote NULL or 0) and was released for a lot ("L"). A fee guide (alias H)
// when it has a guide number that is not blank, is in no lot and was released.
//
// The reads of the older lot writer and of the checks of what it needs (GuiaDominios, the lot
// inclusion, the guide editors) are written here too, once, so every reader sees the same values
// from the same places; a reader says which guides it wants with a typed choice (Escolha: one
// clinic, and a lot or a list of guides), never with a piece of SQL:
//
//   const auto e = LotesAntigosSql::Escolha::dasGuias(cliId, {conCodigo});
//   QSqlQuery q = LotesAntigosSql::vincula(SqlComando::seleciona(conn, LotesAntigosSql::guias(Tipo::SADT, e.por)),
//   e).abre();
#include "SqlComando.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace LotesAntigosSql {

inline const QString kLivreConsulta =
    QStringLiteral("C.Cli_ID=:pCLIID AND C.Op_ID=:pOPID AND C.Con_Tipo='N' AND C.Con_Status IN ('R','G') "
                   "AND C.Con_Origem=:pConOrigem AND C.Con_NumGuia IS NOT NULL AND TRIM(C.Con_NumGuia)<>'' "
                   "AND (C.ID_Lote IS NULL OR C.ID_Lote=0) AND C.Con_LiberaLote='L'");

inline const QString kLivreHonorario =
    QStringLiteral("H.Cli_ID=:pCLIID AND H.Op_ID=:pOPID AND H.Hon_NumGuia IS NOT NULL AND TRIM(H.Hon_NumGuia)<>'' "
                   "AND (H.Hon_Lote IS NULL OR H.Hon_Lote=0) AND H.Hon_LiberaLote='L'");

// The free lists (columns named alike for both tables).
inline const QString kLivresConsulta =
    QStringLiteral("SELECT C.Cli_ID, C.Con_Codigo, C.Con_NumGuia, C.Con_Data, C.Con_TotalGeral, P.Pac_Nome, "
                   "M.Med_Nome, C.Pac_Matricula FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID WHERE ") +
    kLivreConsulta + QStringLiteral(" ORDER BY P.Pac_Nome");

inline const QString kLivresHonorario =
    QStringLiteral("SELECT H.Cli_ID, H.Hon_Codigo AS Con_Codigo, H.Hon_NumGuia AS Con_NumGuia, "
                   "H.Hon_DataEmissao AS Con_Data, H.Hon_TotalGuia AS Con_TotalGeral, P.Pac_Nome, M.Med_Nome, "
                   "H.Pac_Matricula FROM vestrel35_clientes.guia_honorario H "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = H.Med_ID WHERE ") +
    kLivreHonorario + QStringLiteral(" ORDER BY P.Pac_Nome");

// The guides of the lot :pIDLote of the clinic :pCLIID.
inline const QString kDoLoteConsulta =
    QStringLiteral("SELECT C.*, P.Pac_Nome, M.Med_Nome, MS.Med_Nome AS Med_NomeSolicitante, O.Op_Nome, "
                   "O.Op_Fantasia, O.Op_RegANS, O.Op_CNPJ, O.Op_CodOP FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
                   "LEFT JOIN vestrel35_clientes.cad_medicos MS ON MS.Med_ID = C.Med_IDSolicitante "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
                   "WHERE C.Cli_ID=:pCLIID AND C.ID_Lote=:pIDLote ORDER BY P.Pac_Nome");

inline const QString kDoLoteHonorario =
    QStringLiteral("SELECT H.*, H.Hon_Codigo AS Con_Codigo, H.Hon_NumGuia AS Con_NumGuia, "
                   "H.Hon_DataEmissao AS Con_Data, H.Hon_TotalGuia AS Con_TotalGeral, P.Pac_Nome, M.Med_Nome, "
                   "O.Op_Nome, O.Op_Fantasia, O.Op_RegANS, O.Op_CNPJ, O.Op_CodOP "
                   "FROM vestrel35_clientes.guia_honorario H "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = H.Med_ID "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
                   "WHERE H.Cli_ID=:pCLIID AND H.Hon_Lote=:pIDLote ORDER BY P.Pac_Nome");

// The procedure lines of the SP/SADT guide :pConCodigo of the clinic :pCliID (the lines have no
// clinic of their own: reached through their guide), greatest size first, then name, then entry
// order, so that their numbering is stable.
inline const QString kProcedimentosGuia =
    QStringLiteral("SELECT P.* FROM vestrel35_clientes.consulta_procedimentos P "
                   "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo "
                   "WHERE P.Con_Codigo=:pConCodigo AND C.Cli_ID=:pCliID "
                   "ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID");

// The other expenses of the SP/SADT guide :pConCodigo of the clinic :pCliID, by kind, then
// description, then entry order.
inline const QString kDespesasGuia =
    QStringLiteral("SELECT * FROM vestrel35_clientes.consulta_outrasdespesas "
                   "WHERE Con_Codigo=:pConCodigo AND Cli_ID=:pCliID "
                   "ORDER BY Out_dm_outrasDespesas, Out_descricaoProcedimento, Out_ID");

// --- what the older lot writer reads of the 3.x guides ---

// The kinds of older guide: consultation and SP/SADT are rows of consulta (alias C), a fee guide
// a row of guia_honorario (alias H).
enum class Tipo { Consulta, SADT, Honorario };

// Which guides a read takes: always those of one clinic, and either the guides of one lot or the
// listed guides (keys Con_Codigo or Hon_Codigo).
struct Escolha
{
    enum class Por { Lote, Guias };
    Por por = Por::Lote;
    qint64 cliId = 0;
    qint64 lote = 0;
    QList<qint64> guias;

    static Escolha doLote(qint64 cliId, qint64 lote) { return {Por::Lote, cliId, lote, {}}; }
    static Escolha dasGuias(qint64 cliId, QList<qint64> guias) { return {Por::Guias, cliId, 0, std::move(guias)}; }
};

// What a read takes of the rows: every column the file carries (the export, the editors), or only
// those the inclusion's check of what each element needs and of the codes looks at.
enum class Colunas { DoArquivo, DaConferencia };

namespace Detalhe {

// The columns the inclusion's check reads (LoteAntigoExportacao's lists of what each element
// needs, GuiaDominios' older code tables with their registry names), besides the guide's key and
// number: a column the check reads and these lists lack reads as empty there, so one the check
// starts reading is added here too. An SP/SADT guide (C) with its lines (P) and expenses (D); a
// fee guide (H) with its lines (L). A consultation reads kColunasConsulta either way.
inline const QString kConferenciaSADT = QStringLiteral(
    "C.Con_Codigo, C.Con_NumGuia, C.Pac_Matricula, C.Con_AtendRN, C.Con_ContratSolOpCNPJ, C.Con_ContratadoSol, "
    "C.Cbo_CodigoSolicitante, C.Con_CaraterAtend, C.Con_ContratExecOpCNPJ, C.Con_ContratadoExec, "
    "C.Con_Contratado_CnesExecutante, C.Con_TipoAtendimento, C.Con_IndicaAcidente, C.Con_Data, C.Con_TipoConsulta, "
    "C.Con_MotivoEncerramento, C.Con_TotalGeral");
inline const QString kConferenciaLinhasSADT =
    QStringLiteral("P.Con_Codigo, P.Pro_Nome, P.Pro_Data, P.Pro_TabelaTISS, P.Pro_Codigo, P.Pro_Qtde, P.Pro_Via, "
                   "P.Pro_Tec, P.Med_Nome, P.Con_CodOpCPF, P.Grau_ID, P.Med_CRMTabTISS, P.Med_CRMNum, P.Med_CRMUF, "
                   "P.Cbo_Codigo");
inline const QString kConferenciaDespesas =
    QStringLiteral("D.Con_Codigo, D.Out_descricaoProcedimento, D.Out_dm_outrasDespesas, D.Out_dataExecucao, "
                   "D.Out_horaInicial, D.Out_horaFinal, D.term_Codigo, D.pro_codigo, D.Out_unidadeMedida");
inline const QString kConferenciaHonorario = QStringLiteral(
    "H.Hon_Codigo, H.Hon_NumGuia, H.Hon_NumGuiaSol, H.Pac_Matricula, H.Hon_RecemNato, H.Hon_ContratadoExecutadoCNPJ, "
    "H.Hon_ContratadoExecutado, H.Hon_ContratadoExecutadoCnes, H.Hon_ContratadoExecutanteCNPJ, "
    "H.Hon_ContratadoExecutante, H.Hon_ContratadoExecutanteCNES, H.Hon_DataInicioFat, H.Hon_DataFinalFat, "
    "H.Hon_TotalGuia, H.Hon_DataEmissao");
inline const QString kConferenciaLinhasHonorario =
    QStringLiteral("L.Hon_Codigo, L.Hon_Seq, L.Pro_Data, L.Pro_HrIni, L.Pro_HrFim, L.Pro_Nome, L.Pro_TabelaTISS, "
                   "L.Pro_Codigo, L.Pro_Qtde, L.Pro_Via, L.Pro_Tec, L.Hon_CodOpCPF, L.Grau_ID, L.Med_Nome, "
                   "L.Med_CRMTabTISS, L.Med_CRMNum, L.Med_CRMUF, L.Cbo_Codigo");

// The clinic's own data, joined into each guide row (as K).
inline const QString kClinica =
    QStringLiteral("K.Cli_CNPJ_CPF AS Clinica_CNPJ_CPF, K.Cli_Nome AS Clinica_Nome, K.Cli_RegANS AS Clinica_RegANS");

// What the doctor registry gives the file: a consultation's executing doctor (M, by C.Med_ID),
// an SP/SADT guide's requesting doctor (S, by C.Med_IDSolicitante), under the names the writer
// and the checks read.
inline const QString kColunasMedico =
    QStringLiteral("M.Med_CPF, M.Med_Nome, M.Med_CRMTabTISS, M.Med_CRMNum, M.Med_CRMUF");
inline const QString kColunasSolicitante = QStringLiteral(
    "S.Med_Nome AS MEDNOMESOL, S.Med_CRMTabTISS AS CRMTabTISSSOL, S.Med_CRMNum AS CRMNUMSOL, S.Med_CRMUF AS CRMUFSOL");

// a consultation carries a few columns of its row; an SP/SADT guide most of them
inline const QString kColunasConsulta =
    QStringLiteral("C.Con_Codigo, C.Op_ID, C.Con_NumGuia, C.Con_NumAtribOp, C.Pac_Matricula, C.Con_AtendRN, C.Pac_SUS, "
                   "C.Cbo_Codigo, C.Con_IndicaAcidente, C.Con_Data, C.Con_TipoConsulta, C.Pro_TabelaTISS, "
                   "C.Pro_Codigo, C.Pro_Nome, C.Pro_Valor");

inline const QString kDeConsulta =
    QStringLiteral(" FROM vestrel35_clientes.consulta C "
                   "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
                   "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID ");
inline const QString kJuntaMedico =
    QStringLiteral("LEFT JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID ");
inline const QString kJuntaSolicitante =
    QStringLiteral("LEFT JOIN vestrel35_clientes.cad_medicos S ON S.Med_ID = C.Med_IDSolicitante ");
inline const QString kJuntaClinicaConsulta =
    QStringLiteral("LEFT JOIN vestrel35_administradores.cad_clientes K ON K.Cli_ID = C.Cli_ID WHERE ");

// The choice over the guide's alias.
inline QString onde(Tipo tipo, Escolha::Por por)
{
    if (tipo == Tipo::Honorario)
        return por == Escolha::Por::Lote ? QStringLiteral("H.Cli_ID = :cli AND H.Hon_Lote = :lote")
                                         : QStringLiteral("H.Cli_ID = :cli AND H.Hon_Codigo IN (:guias)");
    return por == Escolha::Por::Lote ? QStringLiteral("C.Cli_ID = :cli AND C.ID_Lote = :lote")
                                     : QStringLiteral("C.Cli_ID = :cli AND C.Con_Codigo IN (:guias)");
}

} // namespace Detalhe

// The guide rows of the kind the choice takes, by patient name then key, with the patient's name
// (Pac_Nome), the operator's registry (Op_RegANS; Op_CodOP but for a fee guide), the clinic's own
// data (Clinica_CNPJ_CPF, Clinica_Nome, Clinica_RegANS) and what the doctor registry gives the
// file: a consultation's doctor (Med_CPF, Med_Nome, Med_CRMTabTISS, Med_CRMNum, Med_CRMUF), an
// SP/SADT guide's requesting doctor (MEDNOMESOL, CRMTabTISSSOL, CRMNUMSOL, CRMUFSOL); of the
// guide's own columns every one, or with Colunas::DaConferencia those the inclusion's check reads.
inline QString guias(Tipo tipo, Escolha::Por por, Colunas colunas = Colunas::DoArquivo)
{
    using namespace Detalhe;
    const bool conferencia = colunas == Colunas::DaConferencia;
    if (tipo == Tipo::Honorario)
        return QStringLiteral("SELECT ") + (conferencia ? kConferenciaHonorario : QStringLiteral("H.*"))
               + QStringLiteral(", P.Pac_Nome, O.Op_RegANS, ") + kClinica
               + QStringLiteral(" FROM vestrel35_clientes.guia_honorario H "
                                "LEFT JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
                                "LEFT JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
                                "LEFT JOIN vestrel35_administradores.cad_clientes K ON K.Cli_ID = H.Cli_ID WHERE ")
               + onde(tipo, por) + QStringLiteral(" ORDER BY P.Pac_Nome, H.Hon_Codigo");
    const bool consulta = tipo == Tipo::Consulta;
    return QStringLiteral("SELECT ")
           + (consulta      ? kColunasConsulta
              : conferencia ? kConferenciaSADT
                            : QStringLiteral("C.*"))
           + QStringLiteral(", P.Pac_Nome, O.Op_RegANS, O.Op_CodOP, ")
           + (consulta ? kColunasMedico : kColunasSolicitante) + QStringLiteral(", ") + kClinica + kDeConsulta
           + (consulta ? kJuntaMedico : kJuntaSolicitante) + kJuntaClinicaConsulta + onde(tipo, por)
           + QStringLiteral(" ORDER BY P.Pac_Nome, C.Con_Codigo");
}

// The procedure lines of those guides (SP/SADT as P, fee as L; a consultation has none: empty),
// each guide's in the order its list numbers them: greatest size first, then name, then entry;
// every column, or those the check reads.
inline QString linhas(Tipo tipo, Escolha::Por por, Colunas colunas = Colunas::DoArquivo)
{
    const bool conferencia = colunas == Colunas::DaConferencia;
    if (tipo == Tipo::Honorario)
        return QStringLiteral("SELECT ") + (conferencia ? Detalhe::kConferenciaLinhasHonorario : QStringLiteral("L.*"))
               + QStringLiteral(" FROM vestrel35_clientes.guia_honorario_procedimentos L "
                                "JOIN vestrel35_clientes.guia_honorario H ON H.Hon_Codigo = L.Hon_Codigo WHERE ")
               + Detalhe::onde(tipo, por) + QStringLiteral(" ORDER BY L.Pro_Porte DESC, L.Pro_Nome, L.Hon_ProCodigo");
    if (tipo == Tipo::SADT)
        return QStringLiteral("SELECT ") + (conferencia ? Detalhe::kConferenciaLinhasSADT : QStringLiteral("P.*"))
               + QStringLiteral(" FROM vestrel35_clientes.consulta_procedimentos P "
                                "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = P.Con_Codigo WHERE ")
               + Detalhe::onde(tipo, por) + QStringLiteral(" ORDER BY P.Pro_Porte DESC, P.Pro_Nome, P.con_ID");
    return {};
}

// The other expenses of those SP/SADT guides (D), by kind, then description, then entry; every
// column, or those the check reads.
inline QString despesas(Escolha::Por por, Colunas colunas = Colunas::DoArquivo)
{
    return QStringLiteral("SELECT ")
           + (colunas == Colunas::DaConferencia ? Detalhe::kConferenciaDespesas : QStringLiteral("D.*"))
           + QStringLiteral(" FROM vestrel35_clientes.consulta_outrasdespesas D "
                            "JOIN vestrel35_clientes.consulta C ON C.Con_Codigo = D.Con_Codigo AND C.Cli_ID = D.Cli_ID "
                            "WHERE ")
           + Detalhe::onde(Tipo::SADT, por)
           + QStringLiteral(" ORDER BY D.Out_dm_outrasDespesas, D.Out_descricaoProcedimento, D.Out_ID");
}

// The choice's values into a statement of guias(), linhas() or despesas() of the same choice.
inline SqlComando &vincula(SqlComando &comando, const Escolha &escolha)
{
    comando.param(QStringLiteral("cli"), escolha.cliId);
    if (escolha.por == Escolha::Por::Lote) {
        comando.param(QStringLiteral("lote"), escolha.lote);
    } else {
        QVariantList ids;
        ids.reserve(escolha.guias.size());
        for (const qint64 g : escolha.guias)
            ids << g;
        comando.param(QStringLiteral("guias"), ids);
    }
    return comando;
}
inline SqlComando vincula(SqlComando &&comando, const Escolha &escolha)
{
    vincula(comando, escolha);
    return std::move(comando);
}

// The doctor registry values a guide's editor gets for the doctor it names (:med) of the clinic
// (:cli), under the names of guias(): the consultation's doctor, the SP/SADT requesting doctor.
inline const QString kMedicoConsulta = QStringLiteral("SELECT ") + Detalhe::kColunasMedico
                                       + QStringLiteral(" FROM vestrel35_clientes.cad_medicos M "
                                                        "WHERE M.Med_ID = :med AND M.Cli_ID = :cli");
inline const QString kMedicoSolicitante = QStringLiteral("SELECT ") + Detalhe::kColunasSolicitante
                                          + QStringLiteral(" FROM vestrel35_clientes.cad_medicos S "
                                                           "WHERE S.Med_ID = :med AND S.Cli_ID = :cli");

} // namespace LotesAntigosSql
