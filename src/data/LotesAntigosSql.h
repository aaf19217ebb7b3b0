#pragma once
// The statements of the older (3.x) lots that the catalogue's lists and the lot service share, so
// that a guide's inclusion repeats, word for word, the conditions that put it in the free list.
//
// A consultation or SP/SADT guide (an appointment row, alias C) is free for a lot of the clinic
// :pCLIID and operator :pOPID when it is a normal appointment (not a return visit), performed
// ("R") or an appeal copy ("G"), of the lot's origin :pConOrigem, has a guide number that is not
// blank, is in no lot (ID_Lote NULL or 0) and was released for a lot ("L"). A fee guide (alias H)
// when it has a guide number that is not blank, is in no lot and was released.
#include <QString>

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

} // namespace LotesAntigosSql
